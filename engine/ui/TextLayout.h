// TextLayout: places the glyphs of a UTF-8 text in a rectangle: lines broken at "\n" and, with
// wrapping, at the last space before the width runs out (a word longer than the line breaks
// where it must); nine alignments; line spacing as a factor of the font's line height. The
// buffers are kept between calls, so laying out again allocates nothing once they have grown.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GlyphQuad {
    Vec2 min, max;  // in the rectangle's frame
    Vec2 uvMin, uvMax;
};

struct TextLayoutSettings {
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class TextLayout {
public:
    void Layout(const Font& font, std::string_view text, const UiRect& rect,
                const TextLayoutSettings& settings);

    const std::vector<GlyphQuad>& Quads() const { return quads_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The widest line and the height of all lines, in the rectangle's units.
    Vec2 Extent() const { return extent_; }
    // Where a caret after the last character stands (the pen on the last baseline).
    Vec2 EndPosition() const { return end_; }
    float LineHeight() const { return lineHeight_; }

private:
    struct Line {
        size_t begin, end;  // bytes
        float width;
    };
    std::vector<GlyphQuad> quads_;
    std::vector<Line> lines_;
    Vec2 extent_{0.0f};
    Vec2 end_{0.0f};
    float lineHeight_ = 0.0f;
};

}  // namespace engine
