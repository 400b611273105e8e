// Font: a TrueType font baked into a texture atlas with stb_truetype (kind "Font"):
//   { "asset": "Font", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "bakeSize": 48 }
// The atlas holds printable ASCII, Latin-1 and Latin Extended-A, Cyrillic and a few marks
// (dashes, quotes, the ellipsis, arrows); other characters draw as "?". It is baked the first
// time a text needs it, on the main thread; a text of any size scales the baked glyphs.
// Texts that name no font use the default one, DejaVu Sans.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class TypeRegistry;

struct FontGlyph {
    uint32_t codepoint = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad at bake size, from the pen on the baseline, +y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
    float advance = 0;
};

class Font : public Asset {
public:
    static void RegisterType(TypeRegistry& registry);
    static const char* DefaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
    // The default font, baked once per process.
    static const std::shared_ptr<Font>& Default();

    std::string file = DefaultFile();
    int bakeSize = 48;  // pixels of the baked glyphs
    int atlasSize = 1024;

    // Bakes on first use; false when the file cannot be read (every glyph then is empty).
    bool Ready() const;
    // The glyph of a character, "?" for those the atlas lacks.
    const FontGlyph& Glyph(uint32_t codepoint) const;
    const UiTexture& Atlas() const;
    // At bake size, +y up: ascent above the baseline, descent (negative) below it, line gap.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }

private:
    void Bake() const;

    mutable bool baked_ = false;
    mutable bool ok_ = false;
    mutable float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable UiTexture atlas_;
    mutable FontGlyph ascii_[128];
    mutable std::vector<FontGlyph> others_;  // sorted by codepoint
    mutable FontGlyph missing_;
};

// Decodes one UTF-8 character at `i` and moves past it; broken sequences give U+FFFD.
uint32_t DecodeUtf8(const char* s, size_t size, size_t& i);

}  // namespace engine
