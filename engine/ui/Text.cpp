// Text: cached layout, glyph quads, content checks.
#include "engine/ui/Text.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Turns a label into textured quads and lays the string out again only when an input differs from
// last time. Populate asks here for the layout, writes one quad per glyph and then the caret. The
// fields are public, so changes are found by comparing them with stored copies; a new layout
// setting must join that comparison or labels would go stale. The result refers to the one stored
// layout, which the next call with other inputs overwrites.
const TextLayout& Text::LayoutFor(const UiRect& rect) {
    const Font& f = UsedFont();
    const TextLayoutSettings s{fontSize, alignment, wrap, lineSpacing};
    // The font is compared by address, so altering the same font object does not cause a new
    // layout.
    const bool same = laidOut_ && laidFont_ == &f && laidRect_ == rect && laidText_ == text &&
                      laidSettings_.fontSize == s.fontSize && laidSettings_.alignment == s.alignment &&
                      laidSettings_.wrap == s.wrap && laidSettings_.lineSpacing == s.lineSpacing;
    if (!same) {
        layout_.Layout(f, text, rect, s);
        laidText_ = text;
        laidSettings_ = s;
        laidRect_ = rect;
        laidFont_ = &f;
        laidOut_ = true;
    }
    return layout_;
}

void Text::Populate(UiMeshWriter& w, const UiRect& rect, float alpha) {
    uint8_t c[4];
    DrawnColor(alpha, c);
    // Fully transparent text returns before any layout work.
    if (c[3] == 0) return;
    const TextLayout& l = LayoutFor(rect);
    const UiTexture& atlas = UsedFont().Atlas();
    for (const GlyphQuad& q : l.Quads())
        w.Rect(atlas, {q.min, q.max - q.min}, {q.uvMin, q.uvMax - q.uvMin}, c);
    if (showCaret) {
        const float h = l.LineHeight() * 0.8f;
        const Vec2 at = l.EndPosition();
        // Font metrics are in units of the baked size: a descent of -16 baked at 64 becomes -8 at
        // size 32, which starts the caret below the baseline.
        const float descent = UsedFont().Descent() * fontSize / static_cast<float>(UsedFont().bakeSize);
        // The width grows with the text but stays at least 2: size 32 gives 2 and size 100 gives
        // 6.
        w.Rect(UiTexture::White(), {{at.x + 1.0f, at.y + descent}, {std::max(2.0f, fontSize * 0.06f), h}},
               {{0, 0}, {1, 1}}, c);
    }
}

void Text::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                      {"UpperCenter", TextAnchor::UpperCenter},
                                                      {"UpperRight", TextAnchor::UpperRight},
                                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                                      {"MiddleRight", TextAnchor::MiddleRight},
                                                      {"LowerLeft", TextAnchor::LowerLeft},
                                                      {"LowerCenter", TextAnchor::LowerCenter},
                                                      {"LowerRight", TextAnchor::LowerRight}});
    r.Component<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Validate([](const Text& t, FieldErrors& e) {
            if (t.fontSize <= 0 || t.fontSize > 500) e.Add("fontSize", "must lie in (0, 500]");
            // Zero would put every line on the same baseline.
            if (t.lineSpacing <= 0) e.Add("lineSpacing", "must be more than 0");
        });
}

}  // namespace engine
