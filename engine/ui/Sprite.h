// Sprite: an image for the interface (kind "Sprite"). Either a PNG file read with stb_image
//   { "asset": "Sprite", "file": "ui/art/badge.png" }
// or a shape drawn when it loads, white on transparent so that an Image's colour tints it:
//   { "asset": "Sprite", "shape": "RoundedRect", "size": [64, 64], "radius": 16, "border": [20, 20, 20, 20] }
// `file` is a content path (or an absolute one). `border` (left, bottom, right, top pixels)
// marks the corners that a sliced Image keeps unstretched. Shapes with parts in other shades
// (the coin's rim) use grey, so tinting keeps them apart.
#pragma once

#include <memory>
#include <string>

#include "engine/data/Asset.h"
#include "engine/math/Space.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class TypeRegistry;

enum class SpriteShape {
    None,
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Arrow,
    Star,
    Coin,
    Hand,
    Check,
    Cross,
    Speaker,
    SpeakerOff,
    PhoneVibrate,
    Triangle,
    HandSide,   // the hand turned to point right, for hints turned a quarter about z
    Flame,      // fire
    Snowflake,  // ice
    Rocks       // earth: three spikes rising from the ground
};

class Sprite : public Asset {
public:
    static void RegisterType(TypeRegistry& registry);
    // A shape made in code (tests, the demo).
    static std::shared_ptr<Sprite> Create(SpriteShape shape, int width, int height, float radius = 0.0f);
    // Where relative `file` paths are looked up (the content folder; the source content by
    // default). The app sets it to the --content folder.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    static std::string ResolvePath(const std::string& file);

    // Builds the pixels; false with `error` set when the file cannot be read.
    bool Build(std::string& error);
    void OnLoaded() override;

    std::string file;
    SpriteShape shape = SpriteShape::None;
    Vec2 size{64.0f, 64.0f};
    float radius = 0.0f;     // rounded corners (pixels); the ring's and outlines' thickness
    float thickness = 8.0f;  // ring, check, cross and outline strokes (pixels)
    int points = 5;          // star
    Vec4 border{0.0f};       // left, bottom, right, top (pixels)

    const UiTexture& Texture() const { return *texture_; }
    std::shared_ptr<UiTexture> SharedTexture() const { return texture_; }
    // The sprite's pixels inside its texture (the whole texture for ours).
    UiRect PixelRect() const { return {Vec2(0.0f), {float(texture_->width), float(texture_->height)}}; }
    float Aspect() const {
        return texture_->height > 0 ? float(texture_->width) / float(texture_->height) : 1.0f;
    }

private:
    void DrawShape();
    std::shared_ptr<UiTexture> texture_ = std::make_shared<UiTexture>();
};

}  // namespace engine
