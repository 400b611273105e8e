// TextLayout: line breaking, then alignment, then one quad per visible glyph.
#include "engine/ui/TextLayout.h"

namespace engine {

// Places a string in a rectangle in three passes, each needing the one before: byte ranges with
// widths for the lines, the position of the whole block, then the glyph quads. Each call replaces
// the stored results. Y grows upwards, so later lines have smaller baselines. Nothing is clipped,
// and text too large for the rectangle runs past it.
void TextLayout::Layout(const Font& font, std::string_view text, const UiRect& rect,
                        const TextLayoutSettings& s) {
    quads_.clear();
    lines_.clear();
    const float scale = s.fontSize / static_cast<float>(font.bakeSize);
    const char* str = text.data();
    const size_t n = text.size();
    const float maxWidth = rect.size.x;

    // 1. Lines.
    size_t lineBegin = 0, i = 0;
    float width = 0;
    size_t breakAt = std::string_view::npos;  // byte of the last space on this line
    float widthAtBreak = 0;
    while (i < n) {
        // The first byte of this character, so a cut made here does not split a UTF-8 sequence.
        const size_t at = i;
        const uint32_t cp = DecodeUtf8(str, n, i);
        if (cp == '\n') {
            lines_.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0;
            breakAt = std::string_view::npos;
            continue;
        }
        if (cp == '\r') continue;
        const float advance = font.Glyph(cp).advance * scale;
        if (cp == ' ') {
            breakAt = at;
            // The width without the space itself, ready for a line that ends here.
            widthAtBreak = width;
        } else if (s.wrap && width + advance > maxWidth && at > lineBegin) {
            // With room for 50 and characters 10 wide, "aaa bbb" overflows at the second b. The
            // line ends at byte 3 with width 30, the next begins at byte 4, and the first b is
            // measured again as 10.
            if (breakAt != std::string_view::npos) {
                lines_.push_back({lineBegin, breakAt, widthAtBreak});
                lineBegin = breakAt + 1;
                // Measure again what came after the space.
                width = 0;
                for (size_t k = lineBegin; k < at;)
                    width += font.Glyph(DecodeUtf8(str, n, k)).advance * scale;
            } else {
                lines_.push_back({lineBegin, at, width});
                lineBegin = at;
                width = 0;
            }
            breakAt = std::string_view::npos;
        }
        width += advance;
    }
    // Added even when empty, so empty text or a final newline still gives a line for the caret.
    lines_.push_back({lineBegin, n, width});
    // Trailing spaces take no room when aligning.
    for (Line& l : lines_) {
        // Only the width shrinks. The range keeps its spaces, so the caret still stands after
        // them.
        size_t e = l.end;
        while (e > l.begin && str[e - 1] == ' ') {
            --e;
            l.width -= font.Glyph(' ').advance * scale;
        }
    }

    // 2. Where the block stands.
    lineHeight_ = (font.Ascent() - font.Descent() + font.LineGap()) * scale * s.lineSpacing;
    const float blockHeight = lineHeight_ * static_cast<float>(lines_.size());
    // Relies on alignments numbered row by row, three to a row: 5 gives column 2, row 1.
    const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = rect.Max().y;
    // A block 40 high in a rectangle from 0 to 100 gets its top at 70 and its bottom at 30.
    if (row == 1) top = rect.min.y + (rect.size.y + blockHeight) * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;
    float maxLine = 0;
    for (const Line& l : lines_) maxLine = std::max(maxLine, l.width);
    extent_ = {maxLine, blockHeight};

    // 3. Glyphs.
    float baseline = top - font.Ascent() * scale;
    float penX = rect.min.x;
    for (const Line& l : lines_) {
        penX = rect.min.x;
        if (column == 1) penX = rect.min.x + (rect.size.x - l.width) * 0.5f;
        if (column == 2) penX = rect.Max().x - l.width;
        for (size_t k = l.begin; k < l.end;) {
            const uint32_t cp = DecodeUtf8(str, n, k);
            if (cp == '\r') continue;
            const FontGlyph& g = font.Glyph(cp);
            // A glyph with an empty box gets no quad but still moves the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                quads_.push_back({{penX + g.x0 * scale, baseline + g.y0 * scale},
                                  {penX + g.x1 * scale, baseline + g.y1 * scale},
                                  {g.u0, g.v0},
                                  {g.u1, g.v1}});
            }
            penX += g.advance * scale;
        }
        baseline -= lineHeight_;
    }
    // The loop stepped down once after the last line, so one line height is added back.
    end_ = {penX, baseline + lineHeight_};
}

}  // namespace engine
