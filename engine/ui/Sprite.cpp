// Sprite: PNG files and the shapes drawn at load as signed distances (negative inside), with
// one pixel of smoothing at their edges.
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PackagedFile.h"

namespace engine {

namespace {

// Fills a sprite's RGBA texture, either by decoding an image file or by computing a shape pixel by
// pixel. Create and OnLoaded both go through Build, which picks the source and writes into the
// existing texture object, so holders of the shared texture see the new pixels. For shapes,
// DrawShape joins parts by taking the smallest of their distances, scales the result to pixels and
// lets Coverage turn it into alpha. The content root is one string for the whole process, and this
// mutex guards access to its slot.
std::mutex g_rootMutex;
// Call with g_rootMutex held. The string is a local static, so it is built on first use and does
// not depend on the order in which globals are initialised.
std::string& RootSlot() {
    static std::string root = SPELLPATH_SOURCE_CONTENT;
    return root;
}

// The half size includes the rounding. With half (10, 10) and r = 4, a point 10 to the right of
// the centre gives q = (4, -6), so the distance is 4 + 0 - 4 = 0, exactly on the edge.
float Box(Vec2 p, Vec2 centre, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float CircleD(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    // h is the share of the way from a to b nearest to p, held to the ends so that they come out
    // round. The lower bound on the divisor lets a and b coincide, which gives a circle.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// A closed polygon: distance to its edges, negative inside (even-odd).
template <size_t N>
float Polygon(Vec2 p, const Vec2 (&v)[N]) {
    // Holds the squared distance until the return, so one square root serves all the edges.
    // Neighbouring corners must differ, because each edge's squared length is a divisor below.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each crossing of a ray going right from p flips the flag. Comparing both ends with the
        // same strict test counts a corner shared by two edges once, and it also rules out level
        // edges, for which the division would be by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}
float Coverage(float d) {
    // Expects pixels: -0.5 or less is fully covered, 0 is half covered and 0.5 or more is empty. A
    // distance left in unit coordinates would blur the whole shape.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

void Sprite::SetContentRoot(std::string root) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    RootSlot() = std::move(root);
}
const std::string& Sprite::ContentRoot() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return RootSlot();
}
std::string Sprite::ResolvePath(const std::string& f) {
    if (std::filesystem::path(f).is_absolute()) return f;
    return (std::filesystem::path(ContentRoot()) / f).string();
}

// The error can be dropped because a sprite without a file takes the shape branch of Build, which
// returns true. Thickness and points keep their defaults.
std::shared_ptr<Sprite> Sprite::Create(SpriteShape s, int width, int height, float r) {
    auto sprite = std::make_shared<Sprite>();
    sprite->shape = s;
    sprite->size = {float(width), float(height)};
    sprite->radius = r;
    std::string error;
    sprite->Build(error);
    return sprite;
}

void Sprite::OnLoaded() {
    std::string error;
    Build(error);  // the validator has read the file already
}

// A file takes precedence over a shape. Both failures return before the texture is resized, so it
// keeps whatever it held.
bool Sprite::Build(std::string& error) {
    if (!file.empty()) {
        int w = 0, h = 0, channels = 0;
        std::string bytes;
        unsigned char* data = nullptr;
        if (!ReadPackagedFile(ResolvePath(file), bytes)) {
            error = "cannot read the image file";
            return false;
        }
        // The last argument asks for four channels whatever the file holds, which is what the row
        // copy below counts on. The channels variable only receives the file's own count.
        data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                     static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        if (!data) {
            // The reason may be null, and a null pointer must not be appended to a string.
            error = std::string("cannot read the image: ") +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
            return false;
        }
        // The size field is not updated for files; PixelRect and Aspect read the texture's own
        // width and height.
        texture_->Resize(w, h);
        // Image files store the top row first; ours start at the bottom.
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4,
                        texture_->At(0, y));
        // The decoder's buffer belongs to this function and is released once the rows are copied.
        // The failure branch above has no buffer to free.
        stbi_image_free(data);
        return true;
    }
    DrawShape();
    return true;
}

void Sprite::DrawShape() {
    // Clamped here as well as in the validator, since Create takes any width and height. A size of
    // 0 becomes one pixel.
    const int w = std::clamp(static_cast<int>(size.x), 1, 2048),
              h = std::clamp(static_cast<int>(size.y), 1, 2048);
    texture_->Resize(w, h);
    // Shapes in unit coordinates are fitted to the shorter side and keep their proportions. A
    // texture of 128 by 64 gives s = 64, and u.x then runs from about -0.5 to 1.5 with the shape
    // in the middle.
    const float s = float(std::min(w, h));
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float t = thickness;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre, so the distances are symmetric about the middle of
            // the texture.
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Unit coordinates over the shape's square, centred.
            Vec2 u = (p - c) / s + Vec2(0.5f);
            // Starts far outside, so a shape value that matches no case leaves the pixel
            // transparent.
            float d = 1e9f;      // distance in pixels
            float shade = 1.0f;  // grey level inside
            switch (shape) {
                case SpriteShape::None:
                case SpriteShape::Rect:
                    // Anything at or below -0.5 is full coverage, so the border pixels are solid
                    // too.
                    d = -1.0f;
                    break;
                case SpriteShape::RoundedRect:
                    // Worked in pixels, not unit coordinates, so the box fills the full width and
                    // height of an oblong texture. Capping the radius at half the shorter side
                    // turns a large radius into a pill shape.
                    d = Box(p, c, c, std::min(radius, s * 0.5f));
                    break;
                case SpriteShape::Circle:
                    // The half pixel taken off leaves room for the smoothing: at s = 64 the radius
                    // is 31.5 and the soft edge ends at 32, the texture's border.
                    d = CircleD(p, c, s * 0.5f - 0.5f);
                    break;
                case SpriteShape::Ring:
                    // The distance to a circle along the middle of the band, less half the band's
                    // width. With s = 64 and t = 8 the middle lies at 27.5 and the band runs from
                    // 23.5 to 31.5.
                    d = std::fabs(CircleD(p, c, s * 0.5f - t * 0.5f - 0.5f)) - t * 0.5f;
                    break;
                case SpriteShape::Triangle: {
                    const Vec2 v[3] = {{0.08f, 0.1f}, {0.92f, 0.1f}, {0.5f, 0.92f}};
                    // Corners in unit coordinates give a distance in shares of s, so it is
                    // multiplied back to pixels for Coverage.
                    d = Polygon(u, v) * s;
                    break;
                }
                case SpriteShape::Arrow: {  // points up
                    const Vec2 head[3] = {{0.15f, 0.55f}, {0.85f, 0.55f}, {0.5f, 0.95f}};
                    // The smaller distance joins the two parts. The shaft reaches up to 0.32 +
                    // 0.26 = 0.58, past the head's base at 0.55, so no seam shows.
                    d = std::min(Polygon(u, head) * s, Box(u, {0.5f, 0.32f}, {0.12f, 0.26f}, 0.03f) * s);
                    break;
                }
                case SpriteShape::Star: {
                    // The clamp keeps 2n within the 24 corners of the array, since points can be
                    // set in code without the validator.
                    const int n = std::clamp(points, 3, 12);
                    Vec2 v[24];
                    for (int i = 0; i < 2 * n; ++i) {
                        // Starts straight up and steps by half a point: with n = 5 that is 36
                        // degrees. Even corners are tips and odd ones are notches.
                        const float a = glm::half_pi<float>() + glm::pi<float>() * float(i) / float(n);
                        const float r = (i % 2 == 0) ? 0.48f : 0.2f;
                        v[i] = Vec2(0.5f) + r * Vec2(std::cos(a), std::sin(a));
                    }
                    // Even-odd over the first 2n corners.
                    float best = 1e9f;
                    bool inside = false;
                    // Polygon takes its corner count from the array type and would include the
                    // unused corners, so the same test is repeated here for the first 2n.
                    for (int i = 0, j = 2 * n - 1; i < 2 * n; j = i++) {
                        best = std::min(best, Segment(u, v[i], v[j], 0.0f));
                        if ((v[i].y > u.y) != (v[j].y > u.y) &&
                            u.x < (v[j].x - v[i].x) * (u.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                            inside = !inside;
                    }
                    d = (inside ? -best : best) * s;
                    break;
                }
                case SpriteShape::Coin: {
                    d = CircleD(p, c, s * 0.5f - 0.5f);
                    const float rim = CircleD(p, c, s * 0.38f);
                    const float mark = Box(u, {0.5f, 0.5f}, {0.06f, 0.2f}, 0.04f) * s;
                    // Grey beyond 0.38 s from the centre and on the upright mark, white between.
                    // The shade changes in one step; only the outer edge is smoothed.
                    shade = rim > 0 ? 0.72f : (mark < 0 ? 0.72f : 1.0f);
                    break;
                }
                case SpriteShape::Hand:
                case SpriteShape::HandSide: {  // a hand pointing up (or right) with the index finger
                    // Turns the sample point instead of the drawing. The point (0.88, 0.58) on the
                    // right becomes (0.42, 0.88), the tip of the index finger, so the parts below
                    // serve both hands.
                    if (shape == SpriteShape::HandSide) u = Vec2(1.0f - u.y, u.x);
                    float hd = Box(u, {0.52f, 0.3f}, {0.2f, 0.2f}, 0.08f);                  // palm
                    hd = std::min(hd, Segment(u, {0.42f, 0.45f}, {0.42f, 0.88f}, 0.075f));  // index finger
                    hd = std::min(hd, Segment(u, {0.57f, 0.42f}, {0.57f, 0.56f}, 0.07f));   // folded fingers
                    hd = std::min(hd, Segment(u, {0.68f, 0.4f}, {0.68f, 0.52f}, 0.065f));
                    hd = std::min(hd, Segment(u, {0.32f, 0.3f}, {0.2f, 0.45f}, 0.065f));  // thumb
                    d = hd * s;
                    // A darker outline so the hand reads on light backgrounds.
                    shade = hd * s > -t * 0.4f ? 0.35f : 1.0f;
                    break;
                }
                case SpriteShape::Check:
                    // The strokes are lines without width, and half the thickness is subtracted
                    // after scaling. They therefore stay t pixels wide at any texture size and get
                    // round ends.
                    d = std::min(Segment(u, {0.15f, 0.5f}, {0.4f, 0.22f}, 0.0f),
                                 Segment(u, {0.4f, 0.22f}, {0.86f, 0.8f}, 0.0f)) *
                            s -
                        t * 0.5f;
                    break;
                case SpriteShape::Cross:
                    d = std::min(Segment(u, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.0f),
                                 Segment(u, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.0f)) *
                            s -
                        t * 0.5f;
                    break;
                case SpriteShape::Speaker:
                case SpriteShape::SpeakerOff: {
                    const Vec2 cone[6] = {{0.1f, 0.38f}, {0.28f, 0.38f}, {0.5f, 0.18f},
                                          {0.5f, 0.82f}, {0.28f, 0.62f}, {0.1f, 0.62f}};
                    float sd = Polygon(u, cone) * s;
                    if (shape == SpriteShape::Speaker) {
                        for (float r : {0.16f, 0.3f}) {
                            const Vec2 q = u - Vec2(0.5f, 0.5f);
                            // Keeps the two waves to a wedge opening to the right, about 52
                            // degrees up and down from the middle. Without it they would be full
                            // circles running through the cone.
                            if (q.x > 0.02f && std::fabs(q.y) < q.x * 1.3f)
                                sd = std::min(sd, (std::fabs(glm::length(q) - r) * s) - t * 0.4f);
                        }
                    } else {
                        // A cross takes the place of the waves, with strokes 0.8 t wide like
                        // theirs.
                        sd = std::min(sd, std::min(Segment(u, {0.6f, 0.35f}, {0.9f, 0.65f}, 0.0f),
                                                   Segment(u, {0.6f, 0.65f}, {0.9f, 0.35f}, 0.0f)) *
                                                  s -
                                              t * 0.4f);
                    }
                    d = sd;
                    break;
                }
                case SpriteShape::PhoneVibrate: {
                    const float body = Box(u, {0.5f, 0.5f}, {0.17f, 0.32f}, 0.05f) * s;
                    // A band just inside the body's edge, 0.7 t wide: 5.6 pixels with t = 8.
                    const float outline = std::fabs(body + t * 0.35f) - t * 0.35f;
                    const float screen = Box(u, {0.5f, 0.52f}, {0.11f, 0.22f}, 0.0f) * s;
                    // Taking the larger of a distance and a negated one cuts the second shape out,
                    // so the screen stays transparent even where the band would reach into it.
                    float vd = std::max(outline, -screen);
                    // Fills the rest of the case between the band and the screen. Elsewhere the
                    // huge number leaves vd as it was.
                    vd = std::min(vd, body < 0 && screen > 0 ? body : 1e9f);
                    for (float side : {-1.0f, 1.0f}) {  // the shake marks on both sides
                        vd = std::min(
                            vd,
                            Segment(u, {0.5f + side * 0.26f, 0.36f}, {0.5f + side * 0.26f, 0.64f}, 0.0f) * s -
                                t * 0.3f);
                        vd = std::min(
                            vd,
                            Segment(u, {0.5f + side * 0.36f, 0.42f}, {0.5f + side * 0.36f, 0.58f}, 0.0f) * s -
                                t * 0.3f);
                    }
                    d = vd;
                    break;
                }
                case SpriteShape::Flame: {  // a tongue of fire with a lighter core
                    const Vec2 outer[7] = {{0.5f, 0.05f},  {0.82f, 0.25f}, {0.8f, 0.55f}, {0.62f, 0.95f},
                                           {0.55f, 0.62f}, {0.3f, 0.72f},  {0.2f, 0.3f}};
                    const Vec2 core[5] = {
                        {0.5f, 0.12f}, {0.66f, 0.28f}, {0.6f, 0.52f}, {0.46f, 0.45f}, {0.36f, 0.3f}};
                    // The circle is given in pixels; in unit terms its centre is (0.5, 0.3) and
                    // its radius 0.3. It rounds out the lower part of the flame beneath the
                    // pointed polygon.
                    d = std::min(Polygon(u, outer) * s, CircleD(p, {c.x, c.y - s * 0.2f}, s * 0.3f));
                    shade = Polygon(u, core) < 0 ? 1.0f : 0.78f;
                    break;
                }
                case SpriteShape::Snowflake: {  // six arms with side twigs
                    float sd = 1e9f;
                    for (int i = 0; i < 6; ++i) {
                        // Steps of 60 degrees, starting straight up.
                        const float a = glm::half_pi<float>() + glm::pi<float>() * float(i) / 3.0f;
                        const Vec2 dir{std::cos(a), std::sin(a)};
                        const Vec2 side{-dir.y, dir.x};
                        const Vec2 o{0.5f, 0.5f};
                        // The arm reaches 0.44 plus its radius of 0.035, so it stays within the
                        // half unit around the centre. The twigs leave it at 0.26, slanting
                        // outwards at 45 degrees to both sides.
                        sd = std::min(sd, Segment(u, o, o + 0.44f * dir, 0.035f));
                        for (float k : {-1.0f, 1.0f})
                            sd = std::min(sd, Segment(u, o + 0.26f * dir,
                                                      o + 0.26f * dir + 0.12f * (dir + k * side), 0.03f));
                    }
                    d = sd * s;
                    break;
                }
                case SpriteShape::Rocks: {  // three spikes on a ground line
                    const Vec2 a[3] = {{0.06f, 0.16f}, {0.36f, 0.16f}, {0.22f, 0.62f}};
                    const Vec2 b[3] = {{0.3f, 0.16f}, {0.7f, 0.16f}, {0.5f, 0.92f}};
                    const Vec2 e[3] = {{0.64f, 0.16f}, {0.94f, 0.16f}, {0.8f, 0.55f}};
                    // Kept apart from the ground because the shade below depends on the spikes
                    // alone.
                    const float spikes = std::min(Polygon(u, a), std::min(Polygon(u, b), Polygon(u, e)));
                    // The ground's top is at 0.17, just above the spikes' base at 0.16, so the two
                    // overlap without a gap.
                    d = std::min(spikes, Box(u, {0.5f, 0.12f}, {0.46f, 0.05f}, 0.02f)) * s;
                    shade = spikes < 0 ? 1.0f : 0.7f;
                    break;
                }
            }
            uint8_t* px = texture_->At(x, y);
            const uint8_t g = static_cast<uint8_t>(std::lround(shade * 255.0f));
            // The grey is not multiplied by the alpha, so soft edges do not darken. A white pixel
            // right on an edge becomes 255, 255, 255, 128.
            px[0] = px[1] = px[2] = g;
            px[3] = static_cast<uint8_t>(std::lround(Coverage(d) * 255.0f));
        }
    }
}

void Sprite::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<SpriteShape>("SpriteShape", {
                                                           {"None", SpriteShape::None},
                                                           {"Rect", SpriteShape::Rect},
                                                           {"RoundedRect", SpriteShape::RoundedRect},
                                                           {"Circle", SpriteShape::Circle},
                                                           {"Ring", SpriteShape::Ring},
                                                           {"Arrow", SpriteShape::Arrow},
                                                           {"Star", SpriteShape::Star},
                                                           {"Coin", SpriteShape::Coin},
                                                           {"Hand", SpriteShape::Hand},
                                                           {"Check", SpriteShape::Check},
                                                           {"Cross", SpriteShape::Cross},
                                                           {"Speaker", SpriteShape::Speaker},
                                                           {"SpeakerOff", SpriteShape::SpeakerOff},
                                                           {"PhoneVibrate", SpriteShape::PhoneVibrate},
                                                           {"Triangle", SpriteShape::Triangle},
                                                           {"HandSide", SpriteShape::HandSide},
                                                           {"Flame", SpriteShape::Flame},
                                                           {"Snowflake", SpriteShape::Snowflake},
                                                           {"Rocks", SpriteShape::Rocks},
                                                       });
    r.Asset<Sprite>("Sprite")
        .Field("file", &Sprite::file)
        .Field("shape", &Sprite::shape)
        .Field("size", &Sprite::size)
        .Field("radius", &Sprite::radius)
        .Field("thickness", &Sprite::thickness)
        .Field("points", &Sprite::points)
        .Field("border", &Sprite::border)
        .Validate([](const Sprite& s, FieldErrors& e) {
            // These two checks together demand exactly one source. None stands for no shape here,
            // although DrawShape would fill it like Rect.
            if (s.file.empty() && s.shape == SpriteShape::None) e.Add("", "needs a \"file\" or a \"shape\"");
            if (!s.file.empty() && s.shape != SpriteShape::None)
                e.Add("shape", "give a file or a shape, not both");
            if (!s.file.empty()) {
                // Only the image's header is examined, which is cheaper than decoding; Build reads
                // the file again and decodes the pixels.
                int w = 0, h = 0, n = 0;
                const std::string path = ResolvePath(s.file);
                std::string bytes;
                if (!ReadPackagedFile(path, bytes))
                    e.Add("file", "no such image: " + path);
                else if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n))
                    e.Add("file", "not an image that can be read: " + path);
            }
            // The same limits as the clamp in DrawShape, so content gets an error where code gets
            // a silent correction. They apply to file sprites too, whose default of 64 by 64
            // passes.
            if (s.size.x < 1 || s.size.y < 1 || s.size.x > 2048 || s.size.y > 2048)
                e.Add("size", "must lie in [1, 2048] pixels both ways");
            if (s.radius < 0) e.Add("radius", "must not be negative");
            if (s.thickness <= 0) e.Add("thickness", "must be more than 0");
            // Twelve is the most that the corner array in DrawShape can hold.
            if (s.points < 3 || s.points > 12) e.Add("points", "must lie in [3, 12]");
            if (s.border.x < 0 || s.border.y < 0 || s.border.z < 0 || s.border.w < 0)
                e.Add("border", "must not be negative");
        });
}

}  // namespace engine
