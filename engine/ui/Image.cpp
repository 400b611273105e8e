// Image: the quads of the simple, sliced and filled kinds; content checks.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Builds the quads of an image from its rectangle, sprite and fill settings. Populate works out
// the colour, fits the rectangle to the sprite's aspect if asked, and then either writes a single
// quad itself or hands over to PopulateSliced or PopulateRadial. Texture coordinates run over the
// whole texture, from (0, 0) at the lower-left to (1, 1) at the upper-right. The type registration
// at the end also checks the fill fields of loaded content.
const UiRect kFullUv{{0.0f, 0.0f}, {1.0f, 1.0f}};

// The point where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise)
// leaves the unit square [0, 1]^2.
Vec2 SquareEdge(float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    // Scaling by 0.5 / m brings the larger component to exactly half the side. At 45 degrees d is
    // about (0.707, 0.707) and the result is the corner (1, 1). The larger component of a unit
    // vector is at least about 0.707, so m is never near zero.
    return Vec2(0.5f) + d * (0.5f / m);
}

}  // namespace

void Image::Populate(UiMeshWriter& w, const UiRect& rect, float alpha) {
    uint8_t c[4];
    DrawnColor(alpha, c);
    if (c[3] == 0) return;
    // Without a sprite the white texture is used, so the quad shows the plain colour.
    const UiTexture& tex = sprite ? sprite->Texture() : UiTexture::White();
    UiRect r = rect;
    if (preserveAspect && sprite && r.size.y > 0) {
        const float want = sprite->Aspect(), have = r.size.x / r.size.y;
        // Too wide: the height stays and the width shrinks about the centre. A 200 x 100 rectangle
        // with a square sprite becomes 100 wide and moves right by 50. The other branch does the
        // same for the height, and its test of want avoids a division by zero.
        if (have > want) {
            const float width = r.size.y * want;
            r.min.x += (r.size.x - width) * 0.5f;
            r.size.x = width;
        } else if (want > 0) {
            const float height = r.size.x / want;
            r.min.y += (r.size.y - height) * 0.5f;
            r.size.y = height;
        }
    }
    // Sliced needs the sprite's border; without a sprite it falls through to the plain rectangle
    // below.
    if (type == ImageType::Sliced && sprite) {
        PopulateSliced(w, tex, r, c);
        return;
    }
    if (type != ImageType::Filled) {
        w.Rect(tex, r, kFullUv, c);
        return;
    }
    // Clamped here as well as checked on load, because SetFillAmount stores whatever it is given.
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(w, tex, r, c);
        return;
    }
    UiRect part = r, uv = kFullUv;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    part.size[axis] *= f;
    uv.size[axis] = f;
    // The shown part and its texture range move to the far end together, so the picture is
    // uncovered and not squeezed. With f = 0.25 on a width of 200, the part is 50 wide and starts
    // at 150, and its u runs from 0.75 to 1. Any origin other than 1 fills from the near end.
    if (fillOrigin == 1) {
        part.min[axis] = r.min[axis] + r.size[axis] - part.size[axis];
        uv.min[axis] = 1.0f - f;
    }
    w.Rect(tex, part, uv, c);
}

// Cuts rectangle and texture into a 3 x 3 grid by the border, which holds left, bottom, right and
// top in x, y, z and w. The sprite must be set; Populate tests it before calling.
void Image::PopulateSliced(UiMeshWriter& w, const UiTexture& tex, const UiRect& r, const uint8_t c[4]) {
    const Vec4 b = sprite->border;
    const float tw = static_cast<float>(std::max(tex.width, 1)),
                th = static_cast<float>(std::max(tex.height, 1));
    // Borders shrink together when the rectangle is smaller than both of them.
    const float sx = (b.x + b.z) > r.size.x && (b.x + b.z) > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    // Each axis shrinks on its own. Borders of 20 + 20 in a width of 30 give a factor of 0.75:
    // both sides become 15 wide and the middle column vanishes.
    const float sy = (b.y + b.w) > r.size.y && (b.y + b.w) > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.min.x, r.min.x + b.x * sx, r.Max().x - b.z * sx, r.Max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y * sy, r.Max().y - b.w * sy, r.Max().y};
    // The texture cuts are not shrunk with the borders, so a squeezed corner still shows its whole
    // picture.
    const float us[4] = {0.0f, b.x / tw, 1.0f - b.z / tw, 1.0f};
    const float vs[4] = {0.0f, b.y / th, 1.0f - b.w / th, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Empty columns and rows are skipped: a sprite without borders ends up as one quad,
            // the middle one.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            w.Rect(tex, {{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}},
                   {{us[i], vs[j]}, {us[i + 1] - us[i], vs[j + 1] - vs[j]}}, c);
        }
    }
}

// Approximates the sector by a fan of thin triangles around the centre, each reaching to the
// rectangle's edge. Populate has already returned for an empty fill.
void Image::PopulateRadial(UiMeshWriter& w, const UiTexture& tex, const UiRect& r, const uint8_t c[4]) {
    constexpr int kSegments = 64;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // Origin 0 starts at -90 degrees, the bottom, and each further origin adds a quarter turn
    // counter-clockwise. A clockwise fill therefore needs a negative sweep.
    const float start = glm::radians(-90.0f + 90.0f * static_cast<float>(std::clamp(fillOrigin, 0, 3)));
    const float sweep = glm::two_pi<float>() * f * (fillClockwise ? -1.0f : 1.0f);
    // The number of steps follows the fill, so a step never exceeds 5.625 degrees: a fill of 0.25
    // takes 16 steps over 90 degrees.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * f)));
    auto at = [&](const Vec2& unit) { return r.min + unit * r.size; };
    const Vec2 centre = at(Vec2(0.5f));
    Vec2 prevUnit = SquareEdge(start);
    for (int i = 1; i <= steps; ++i) {
        const Vec2 unit = SquareEdge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        // The writer takes only quads, so the last corner is doubled to make a triangle.
        const Vec2 p[4] = {centre, at(prevUnit), at(unit), at(unit)};
        const Vec2 uv[4] = {Vec2(0.5f), prevUnit, unit, unit};
        w.Quad(tex, p, uv, c);
        prevUnit = unit;
    }
}

void Image::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    EnumRegistry::Register<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                      {"Vertical", FillMethod::Vertical},
                                                      {"Radial360", FillMethod::Radial360}});
    r.Component<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Validate([](const Image& i, FieldErrors& e) {
            if (i.fillAmount < 0 || i.fillAmount > 1) e.Add("fillAmount", "must lie in [0, 1]");
            // The limit depends on the method: origin 2 is accepted for Radial360 and reported for
            // Horizontal and Vertical.
            const int maxOrigin = i.fillMethod == FillMethod::Radial360 ? 3 : 1;
            if (i.fillOrigin < 0 || i.fillOrigin > maxOrigin)
                e.Add("fillOrigin",
                      "must lie in [0, " + std::to_string(maxOrigin) + "] for this fill method");
        });
}

}  // namespace engine
