// Text: a UTF-8 label drawn with a font atlas (the default font unless `font` names one):
// size in canvas units, nine alignments, colour, wrapping inside the rectangle, line spacing.
// The glyphs are laid out again only when the text, the settings or the rectangle change.
// Text is not a raycast target unless asked to be.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    static void RegisterType(TypeRegistry& registry);

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    // For click and change lists, which pass a text.
    void SetString(const std::string& value) { text = value; }
    const Font& UsedFont() const { return font ? *font : *Font::Default(); }

    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // The layout for a rectangle (made again only when something changed).
    const TextLayout& LayoutFor(const UiRect& rect);
    void Populate(UiMeshWriter& writer, const UiRect& rect, float alpha) override;

    // Set by an input field while it has the focus: a caret after the last character.
    bool showCaret = false;

private:
    TextLayout layout_;
    std::string laidText_;
    TextLayoutSettings laidSettings_;
    UiRect laidRect_;
    const Font* laidFont_ = nullptr;
    bool laidOut_ = false;
};

}  // namespace engine
