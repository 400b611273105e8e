// Font: reading the file, baking the atlas with stb_truetype's packer, glyph lookup, UTF-8.
#include "engine/ui/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PackagedFile.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

// Reads a TrueType file, packs a fixed set of characters into one atlas and answers glyph lookups
// from it. Ready, Atlas and Glyph each trigger the bake on first use; the metrics getters do not,
// so they read 0 until one of those has run. ASCII glyphs sit in a directly indexed table and the
// rest in a sorted list. Both ends of a range are included.
struct Range {
    uint32_t first, last;
};
// Must stay ascending and without overlap: Bake appends glyphs in this order and Glyph searches
// them by bisection.
constexpr Range kRanges[] = {{32, 126},        {160, 383},       {0x400, 0x45F},   {0x2013, 0x2014},
                             {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026}, {0x2190, 0x2193},
                             {0x20BD, 0x20BD}, {0xFFFD, 0xFFFD}};

bool ReadBytes(const std::string& path, std::vector<unsigned char>& out) {
    std::string bytes;
    if (!ReadPackagedFile(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    // An empty file counts as unreadable, so the font parser is never given an empty buffer.
    return !out.empty();
}

}  // namespace

// Needs i < n. The lead byte gives the length and the top bits, and each further byte adds six
// bits: E2 82 BD starts as 0x2, becomes 0x82, then 0x20BD.
uint32_t DecodeUtf8(const char* s, size_t n, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= n) {
            i = n;
            return 0xFFFD;
        }
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // The offending byte is not consumed, so it is decoded next as the start of its own
            // character.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = std::make_shared<Font>();
    return font;
}

bool Font::Ready() const {
    if (!baked_) Bake();
    return ok_;
}

const UiTexture& Font::Atlas() const {
    if (!baked_) Bake();
    return atlas_;
}

const FontGlyph& Font::Glyph(uint32_t cp) const {
    if (!baked_) Bake();
    // An advance of 0 marks a slot the bake left empty, such as a control character. The space is
    // exempt, so it never turns into "?".
    if (cp < 128) return ascii_[cp].advance > 0 || cp == 32 ? ascii_[cp] : missing_;
    auto it = std::lower_bound(others_.begin(), others_.end(), cp,
                               [](const FontGlyph& g, uint32_t c) { return g.codepoint < c; });
    if (it != others_.end() && it->codepoint == cp) return *it;
    return missing_;
}

void Font::Bake() const {
    // Set before anything can fail, so an unreadable file is reported once and not read again for
    // every glyph.
    baked_ = true;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info;
    if (!ReadBytes(Sprite::ResolvePath(file), bytes) ||
        !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        Log::Error("UI: [" + file + "] cannot be read as a font, texts using it draw nothing");
        atlas_.Resize(1, 1);
        return;
    }
    const int n = std::clamp(atlasSize, 256, 4096);
    std::vector<unsigned char> alpha(static_cast<size_t>(n) * n);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the padding of 1 keeps a pixel between neighbouring
    // glyphs.
    stbtt_PackBegin(&pc, alpha.data(), n, n, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pc, 1, 1);
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    size_t total = 0;
    for (const Range& r : kRanges) total += r.last - r.first + 1;
    // Sized in full before the loop below, because each range keeps a pointer into this vector and
    // growing it later would leave them dangling.
    packed.resize(total);
    size_t at = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = static_cast<float>(bakeSize);
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = static_cast<int>(r.last - r.first + 1);
        pr.chardata_for_range = &packed[at];
        at += pr.num_chars;
        ranges.push_back(pr);
    }
    stbtt_PackFontRanges(&pc, bytes.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);

    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(bakeSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * scale;
    descent_ = desc * scale;
    lineGap_ = gap * scale;

    // White with the coverage as alpha, rows from the bottom.
    atlas_.Resize(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The packer's row 0 is the top one, so it lands in row n - 1 here.
            uint8_t* p = atlas_.At(x, n - 1 - y);
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(y) * n + x];
        }
    }
    const float inv = 1.0f / static_cast<float>(n);
    at = 0;
    others_.clear();
    for (const Range& r : kRanges) {
        // Walks the ranges in the order they were packed, so `at` stays in step with the code
        // point.
        for (uint32_t cp = r.first; cp <= r.last; ++cp, ++at) {
            const stbtt_packedchar& pc2 = packed[at];
            FontGlyph g;
            g.codepoint = cp;
            g.x0 = pc2.xoff;
            g.x1 = pc2.xoff2;
            // The packer measures y downwards, so the signs flip and the ends swap: yoff -30 and
            // yoff2 2 become y0 -2 and y1 30.
            g.y0 = -pc2.yoff2;
            g.y1 = -pc2.yoff;
            g.u0 = pc2.x0 * inv;
            g.u1 = pc2.x1 * inv;
            // Flipped like the rows: in a 1024 atlas, a glyph in rows 0 to 64 gets v from 0.9375
            // to 1.
            g.v0 = 1.0f - pc2.y1 * inv;
            g.v1 = 1.0f - pc2.y0 * inv;
            g.advance = pc2.xadvance;
            if (cp < 128)
                ascii_[cp] = g;
            else
                others_.push_back(g);
        }
    }
    // Copied only once the table is filled; after a failed bake it stays an empty glyph.
    missing_ = ascii_[static_cast<int>('?')];
    ok_ = true;
}

void Font::RegisterType(TypeRegistry& r) {
    r.Asset<Font>("Font")
        .Field("file", &Font::file)
        .Field("bakeSize", &Font::bakeSize)
        .Field("atlasSize", &Font::atlasSize)
        .Validate([](const Font& f, FieldErrors& e) {
            // Opens and parses the file without baking, so a bad path or format shows up at the
            // content check.
            std::vector<unsigned char> bytes;
            stbtt_fontinfo info;
            const std::string path = Sprite::ResolvePath(f.file);
            if (!ReadBytes(path, bytes))
                e.Add("file", "no such font file: " + path);
            else if (!stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
                e.Add("file", "not a TrueType font: " + path);
            if (f.bakeSize < 8 || f.bakeSize > 128) e.Add("bakeSize", "must lie in [8, 128]");
            if (f.atlasSize < 256 || f.atlasSize > 4096) e.Add("atlasSize", "must lie in [256, 4096]");
        });
}

}  // namespace engine
