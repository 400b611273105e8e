// Texture: a small tiling image made from a pattern when it loads (kind "Texture"), so that the
// game needs no image files:
//   { "kind": "Texture", "pattern": "Noise", "colorA": [1, 1, 1], "colorB": [0.85, 0.9, 0.8] }
// Pixels are RGBA, 8 bits a channel, rows from the bottom (as GL reads them).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"

namespace engine {

class TypeRegistry;

// Bricks: `cells` rows of bricks twice as wide as high, every other row shifted by half a brick,
// colorA bricks (each a little lighter or darker) in colorB mortar.
enum class TexturePattern { Checker, Noise, Stripes, Bricks };

class Texture : public Asset {
public:
    Texture();

    static void RegisterType(TypeRegistry& registry);
    static std::shared_ptr<Texture> Create(TexturePattern pattern, const Color& a, const Color& b);

    void Build();
    void OnLoaded() override { Build(); }

    int Size() const { return builtSize_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint64_t Id() const { return id_; }
    uint32_t Version() const { return version_; }

    TexturePattern pattern = TexturePattern::Checker;
    Color colorA = Color::White();
    Color colorB{0.8f, 0.8f, 0.8f, 1.0f};
    int size = 64;  // pixels per side, a power of two from 4 to 512
    int cells = 4;  // checker squares, noise cells, stripes or brick rows per side
    int seed = 1;   // Noise

private:
    std::vector<uint8_t> pixels_;
    int builtSize_ = 0;
    uint64_t id_;
    uint32_t version_ = 0;
};

}  // namespace engine
