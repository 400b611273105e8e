// UiRect and UiMatrix: a rectangle of the interface (lower-left corner and size) and the 2D
// affine placement of an element (its own pivot frame to the canvas's drawing space).
#pragma once

#include <glm/mat3x3.hpp>

#include "engine/math/Space.h"

namespace engine {

struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

using UiMatrix = glm::mat3;

inline Vec2 Apply(const UiMatrix& m, const Vec2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

// Translate, then rotate (degrees, counter-clockwise), then scale.
UiMatrix MakeUiMatrix(const Vec2& translation, float degrees, const Vec2& scale);

}  // namespace engine
