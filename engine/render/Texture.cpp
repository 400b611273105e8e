// Texture: pattern images (checker, tiling value noise, stripes) and their content checks.
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Turns a few fields into RGBA pixels: for each pixel, Build works out a factor t from the
// pattern, mixes colorA and colorB by it and packs the result into bytes. The random look comes
// from hashing grid positions with the seed, so equal fields give equal pixels. Fields are read
// only during Build, so a later change needs another call to show. The atomic counter gives each
// default-constructed texture its own id, even across threads.
std::atomic<uint64_t> g_nextTextureId{1};

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, so large or negative inputs are fine
    // here. The low 16 bits of the mixed value become a float from 0 to 1, both included.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a grid of `cells` that wraps, so the texture tiles without a seam.
float TilingNoise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The double modulo also brings negative indices into range: with 8 cells, 8 becomes 0 and
        // -1 becomes 7. The last column thus blends toward the first, which hides the seam.
        return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Smoothstep weights have zero slope at the grid points, so cells join without visible
    // creases: 0.25 becomes about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

uint8_t Channel(float v) {
    // The clamp matters for bricks, whose shade can push a channel above 1.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

Texture::Texture() : id_(g_nextTextureId.fetch_add(1)) {}

std::shared_ptr<Texture> Texture::Create(TexturePattern p, const Color& a, const Color& b) {
    auto t = std::make_shared<Texture>();
    t->pattern = p;
    t->colorA = a;
    t->colorB = b;
    t->Build();
    return t;
}

void Texture::Build() {
    // Create does not run the content checks, so Build sets its own limits: a size of 100 becomes
    // 128, one above 512 becomes 512, and cells below 1 count as 1.
    int n = 4;
    while (n < std::clamp(size, 4, 512)) n *= 2;
    const int c = std::max(1, cells);
    builtSize_ = n;
    pixels_.assign(static_cast<size_t>(n) * n * 4, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so the cell
            // numbers below stay under c.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            float t = 0.0f;
            switch (pattern) {
                case TexturePattern::Checker:
                    t = ((static_cast<int>(u * c) + static_cast<int>(v * c)) % 2) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Noise:
                    // Two octaves: broad patches with a little grain.
                    t = 0.7f * TilingNoise(u, v, c, seed) + 0.3f * TilingNoise(u, v, c * 4, seed + 7);
                    break;
                case TexturePattern::Stripes:
                    t = (static_cast<int>(u * c) % 2) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Bricks: {
                    const float row = v * static_cast<float>(c);
                    const int r = static_cast<int>(row);
                    // Bricks are two rows wide: 8 cells give 8 rows of 4 bricks. Odd rows shift by
                    // half a brick, and the half that passes the right edge is brick 4, which the
                    // modulo in the hash turns back into brick 0 so that both halves share a
                    // shade.
                    const float bricks = std::max(1.0f, static_cast<float>(c) * 0.5f);
                    const float along = u * bricks + ((r % 2) ? 0.5f : 0.0f);
                    const int b = static_cast<int>(along);
                    const float fx = along - static_cast<float>(b), fy = row - static_cast<float>(r);
                    const float mortar = 0.07f;
                    // fx is measured in brick widths and fy in row heights. As a brick is twice as
                    // wide as it is high, half the limit across gives joints of equal thickness.
                    if (fx < mortar * 0.5f || fy < mortar) {
                        t = 1.0f;
                    } else {
                        // Each brick a shade of its own; -1 marks "brick" for the mix below.
                        t = -1.0f - 0.16f * (Hash(b % static_cast<int>(bricks + 0.5f), r, seed) - 0.5f);
                    }
                    break;
                }
            }
            Color col;
            // Brick values lie between -1.08 and -0.92 and the others between 0 and 1, so -0.5
            // separates them. Bricks scale colorA's RGB and keep its alpha; mortar, at t 1, is
            // colorB.
            if (t <= -0.5f) {
                const float shade = -t;  // around 1
                col = {colorA.r * shade, colorA.g * shade, colorA.b * shade, colorA.a};
            } else {
                col = LerpUnclamped(colorA, colorB, t);
            }
            uint8_t* px = &pixels_[(static_cast<size_t>(y) * n + x) * 4];
            px[0] = Channel(col.r);
            px[1] = Channel(col.g);
            px[2] = Channel(col.b);
            px[3] = Channel(col.a);
        }
    }
    // The id stays the same across rebuilds, so id and version together tell one set of pixels
    // from another.
    ++version_;
}

void Texture::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<TexturePattern>("TexturePattern", {{"Checker", TexturePattern::Checker},
                                                              {"Noise", TexturePattern::Noise},
                                                              {"Stripes", TexturePattern::Stripes},
                                                              {"Bricks", TexturePattern::Bricks}});
    r.Asset<Texture>("Texture")
        .Field("pattern", &Texture::pattern)
        .Field("colorA", &Texture::colorA)
        .Field("colorB", &Texture::colorB)
        .Field("size", &Texture::size)
        .Field("cells", &Texture::cells)
        .Field("seed", &Texture::seed)
        .Validate([](const Texture& t, FieldErrors& e) {
            if (!PowerOfTwo(t.size) || t.size < 4 || t.size > 512)
                e.Add("size", "must be a power of two from 4 to 512");
            if (t.cells < 1 || t.cells > t.size) e.Add("cells", "must be from 1 to the size");
        });
}

}  // namespace engine
