// Extensions: texts, randoms, transforms, rectangles, textures, debug lines, rounding.
#include "util/Extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace {

// A set of helpers that keep no state of their own: they work from their arguments and, where
// needed, the engine's random source, main camera and debug lines. The file-local functions serve
// the text helpers: TwoDigits pads the parts of a time, while UpperOf finds a capital and
// AppendUtf8 writes it back as bytes. The texture helpers build a new texture and leave their
// source as it was.
std::string TwoDigits(long long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The upper case of a lower-case letter (Latin, Latin-1, Cyrillic), else 0.
uint32_t UpperOf(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // U+00F7 is the division sign; 32 below it lies the multiplication sign, not a capital. U+00FF
    // is left out because its capital is not in Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // This second Cyrillic row has its capitals 80 places lower, at U+0400 to U+040F, not 32 as in
    // the row above.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return 0;
}

// Chooses one to four bytes by the size of the code point: the first byte carries the length mark
// and the top bits, each later one six more bits. U+0416 takes the two-byte branch and gives D0
// 96.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Extensions::FormatedDateTime(std::chrono::nanoseconds span, const std::string& sp) {
    // Fractions of a second are cut off, not rounded: 59.9 seconds gives "0:59". With ":" as
    // separator, 90061 seconds gives "1:1:01:01".
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    const long long days = total / 86400, hours = (total % 86400) / 3600, minutes = (total % 3600) / 60,
                    seconds = total % 60;
    if (days > 0)
        return std::to_string(days) + sp + std::to_string(hours) + sp + TwoDigits(minutes) + sp +
               TwoDigits(seconds);
    if (hours > 0) return std::to_string(hours) + sp + TwoDigits(minutes) + sp + TwoDigits(seconds);
    return std::to_string(minutes) + sp + TwoDigits(seconds);
}

std::string Extensions::Remove(const std::string& source, const std::string& remove) {
    if (remove.empty()) return source;
    const size_t at = source.find(remove);
    if (at == std::string::npos) return source;
    return source.substr(0, at) + source.substr(at + remove.size());
}

std::string Extensions::UppercaseWords(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    uint32_t previous = ' ';
    bool first = true;
    for (size_t i = 0; i < value.size();) {
        // DecodeUtf8 moves i past the character, so the start is kept here to copy the original
        // bytes when nothing changes.
        const size_t at = i;
        const uint32_t c = engine::DecodeUtf8(value.data(), value.size(), i);
        const uint32_t upper = UpperOf(c);
        if ((first || previous == ' ') && upper && c != 0xFFFD)
            AppendUtf8(out, upper);
        else
            out.append(value, at, i - at);  // as it was, broken bytes included
        previous = c;
        first = false;
    }
    return out;
}

std::string Extensions::DeclOfNum(int number, const std::string& title1, const std::string& title2,
                                  const std::string& title5, const std::string& format) {
    // Indexed by the last digit, with 5 to 9 sharing the final entry; the values are positions in
    // titles.
    static constexpr int kCases[] = {2, 0, 1, 1, 1, 2};
    const std::string* titles[] = {&title1, &title2, &title5};
    // A negative number has no form of its own: it takes the form of its size.
    const int size = number < 0 ? -(number % 100) : number;
    // The remainder is taken before the sign is flipped above, so even the smallest int cannot
    // overflow; -121 becomes 21 and takes title1.
    const int mod100 = size % 100, mod10 = size % 10;
    // The teens are tested first, since their last digit would mislead: 12 takes title5, while 22
    // goes by its 2 and takes title2.
    const int index = (mod100 > 4 && mod100 < 20) ? 2 : kCases[std::min(mod10, 5)];
    return engine::Format(format, number, *titles[index]);
}

engine::Color Extensions::RandomColor() {
    const float r = engine::Random::Range(0.0f, 1.0f);
    const float g = engine::Random::Range(0.0f, 1.0f);
    const float b = engine::Random::Range(0.0f, 1.0f);
    return {r, g, b, 1.0f};
}

void Extensions::SetToParent(engine::Transform& t, engine::Transform* parent) {
    t.SetParent(parent);
    // The resets must follow SetParent, which changes the local values to keep the world placement
    // and would overwrite them.
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::IdentityQuat());
}

engine::RectTransform* Extensions::GetRectTransform(const engine::Component& c) {
    return c.GetSceneObject().Get<engine::RectTransform>();
}

void Extensions::SetInactive(engine::Component& c) {
    // Switches the whole object that owns the component, so its other components are affected as
    // well.
    c.GetSceneObject().SetActive(false);
}
void Extensions::SetActive(engine::Component& c) {
    c.GetSceneObject().SetActive(true);
}
void Extensions::SetInactive(engine::SceneObject& o) {
    o.SetActive(false);
}
void Extensions::SetActive(engine::SceneObject& o) {
    o.SetActive(true);
}

engine::RectTransform& Extensions::SetLeft(engine::RectTransform& r, float left) {
    r.SetOffsetMin({left, r.OffsetMin().y});
    return r;
}
engine::RectTransform& Extensions::SetRight(engine::RectTransform& r, float right) {
    // The offset is stored with its sign flipped: a right of 10 becomes -10, which moves the edge
    // inwards. The y part belongs to the top edge and is passed through unchanged.
    r.SetOffsetMax({-right, r.OffsetMax().y});
    return r;
}
engine::RectTransform& Extensions::SetTop(engine::RectTransform& r, float top) {
    r.SetOffsetMax({r.OffsetMax().x, -top});
    return r;
}
engine::RectTransform& Extensions::SetBottom(engine::RectTransform& r, float bottom) {
    r.SetOffsetMin({r.OffsetMin().x, bottom});
    return r;
}

void Extensions::DestroyAllChild(engine::Transform& t) {
    // Walking up by index works because Destroy takes effect only at the end of the frame; if
    // children left the list at once, every second one would be skipped.
    for (size_t i = 0; i < t.ChildCount(); ++i) engine::Destroy(&t.GetChild(i).GetSceneObject());
}

int Extensions::GetParentsCount(const engine::Transform& t) {
    int n = 0;
    // Counts the steps up to the root, so a transform without a parent gives 0.
    for (const engine::Transform* p = t.Parent(); p; p = p->Parent()) ++n;
    return n;
}

std::shared_ptr<engine::UiTexture> Extensions::CreateReadableTexture(const engine::Sprite& sprite) {
    const engine::UiTexture& src = sprite.Texture();
    const engine::UiRect r = sprite.PixelRect();
    const int w = static_cast<int>(r.size.x), h = static_cast<int>(r.size.y);
    const int x0 = static_cast<int>(r.min.x), y0 = static_cast<int>(r.min.y);
    auto out = std::make_shared<engine::UiTexture>();
    // A negative size is raised to 0; the copy loops below then do not run.
    out->Resize(std::max(w, 0), std::max(h, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            // The sprite's rectangle may reach beyond its texture; such pixels are not read, and
            // the output keeps there what Resize gave it.
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            std::copy_n(src.At(sx, sy), 4, out->At(x, y));
        }
    }
    return out;
}

std::shared_ptr<engine::UiTexture> Extensions::MyResize(const engine::UiTexture& src, int newWidth,
                                                        int newHeight) {
    auto out = std::make_shared<engine::UiTexture>();
    out->filterNearest = true;
    // Also protects the divisions below from a zero height or aspect.
    if (newWidth < 1 || newHeight < 1 || src.width < 1 || src.height < 1) {
        out->Resize(0, 0);
        return out;
    }
    const int W = src.width, H = src.height;
    const float a = static_cast<float>(newWidth) / static_cast<float>(newHeight);
    int cropX = 0, cropY = 0, cropW = W, cropH = H;
    // A source wider than the new aspect loses its sides, otherwise its top and bottom. For
    // 200x100 to 50x50 the aspect is 1, so cropW is 100 and cropX is 50.
    if (a * static_cast<float>(H) < static_cast<float>(W)) {
        cropW = static_cast<int>(a * static_cast<float>(H));
        cropX = (W - cropW) / 2;
    } else {
        cropH = static_cast<int>(static_cast<float>(W) / a);
        cropY = (H - cropH) / 2;
    }
    // An extreme aspect can cut the crop to nothing: 100x100 to 1x1000 gives a width of 0.1,
    // truncated to 0. One pixel must remain to sample from.
    cropW = std::max(cropW, 1);
    cropH = std::max(cropH, 1);
    out->Resize(newWidth, newHeight);
    // Nearest neighbour: each new pixel takes the crop's pixel under its centre.
    for (int y = 0; y < newHeight; ++y) {
        // Adding 0.5 aims at the pixel's centre: a crop of 4 rows scaled to 2 reads rows 1 and 3.
        // The min keeps float rounding from stepping past the last row.
        const int sy = cropY + std::min(cropH - 1, static_cast<int>((y + 0.5f) * cropH / newHeight));
        for (int x = 0; x < newWidth; ++x) {
            const int sx = cropX + std::min(cropW - 1, static_cast<int>((x + 0.5f) * cropW / newWidth));
            std::copy_n(src.At(sx, sy), 4, out->At(x, y));
        }
    }
    return out;
}

void Extensions::DrawLine(const engine::Vec3& from, const engine::Vec3& to, float width) {
    const int n = static_cast<int>(std::ceil(width));
    if (n <= 0) return;
    // A single line goes straight to the debug lines in world space and needs no camera.
    if (n == 1) {
        engine::DebugLines::Add(from, to);
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error("Camera.current is null");
        return;
    }
    // The copies are shifted in screen space and projected back, because the width is meant in
    // pixels.
    const engine::Vec3 p = camera->WorldToScreenPoint(from), q = camera->WorldToScreenPoint(to);
    const engine::Vec3 d = glm::normalize(q - p);
    // The cross product with the screen's z axis gives a direction across the line.
    const engine::Vec3 s = glm::cross(d, engine::Vec3(0, 0, 1));
    for (int i = 0; i < n; ++i) {
        // Runs from -0.5 to 0.5; n is at least 2 here, so the divisor is not zero. A width of 3
        // gives factors of -1.485, 0 and 1.485 on s.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f;
        const engine::Vec3 offset = s * 0.99f * width * f;
        engine::DebugLines::Add(camera->ScreenToWorldPoint(p + offset),
                                camera->ScreenToWorldPoint(q + offset));
    }
}

bool Extensions::RandomBool(float probability) {
    const float p = std::clamp(probability, 0.0f, 1.0f);
    // The strict comparison means a probability of 0 or less never gives true.
    return engine::Random::Range(0.0f, 1.0f) < p;
}

int Extensions::RandomSign(float probability) {
    return RandomBool(probability) ? 1 : -1;
}

int Extensions::RandomRangeWithout(int min, int max, int exclusion) {
    // An exclusion outside the range takes nothing away, so this is a plain draw;
    // GetRandomIndexWithout relies on it with its default of -1.
    if (exclusion < min || exclusion >= max) return engine::Random::Range(min, max);
    // Draws from a range one shorter and shifts results at or above the exclusion up by one, which
    // keeps the odds even without redrawing. For 0 to 5 without 2, the draws 0, 1, 2, 3 become 0,
    // 1, 3, 4.
    const int r = engine::Random::Range(min, max - 1);
    return r >= exclusion ? r + 1 : r;
}

glm::ivec2 Extensions::FloorToInt(const engine::Vec2& v) {
    // The floor comes before the conversion, which alone would cut towards zero: -0.5 gives -1,
    // not 0.
    return glm::ivec2(glm::floor(v));
}
glm::ivec3 Extensions::FloorToInt(const engine::Vec3& v) {
    return glm::ivec3(glm::floor(v));
}
glm::ivec2 Extensions::CeilToInt(const engine::Vec2& v) {
    return glm::ivec2(glm::ceil(v));
}
glm::ivec3 Extensions::CeilToInt(const engine::Vec3& v) {
    return glm::ivec3(glm::ceil(v));
}
glm::ivec2 Extensions::RoundToInt(const engine::Vec2& v) {
    // nearbyint follows the current floating-point rounding mode; halves go to even only while
    // that is the default one.
    return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y))};
}
glm::ivec3 Extensions::RoundToInt(const engine::Vec3& v) {
    return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y)),
            static_cast<int>(std::nearbyint(v.z))};
}
