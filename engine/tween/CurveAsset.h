// CurveAsset: a keyframed curve kept in its own content file and shared by reference, e.g. the
// ease of a speed change:   { "asset": "Curve", "keys": [[0, 0, 0, 0], [1, 1, 2, 0]] }
// Keys are [time, value] or [time, value, in tangent, out tangent].
#pragma once

#include "engine/data/Asset.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class TypeRegistry;

class CurveAsset : public Asset {
public:
    AnimationCurve curve;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
