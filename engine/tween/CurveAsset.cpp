// CurveAsset: registration as the "Curve" asset kind.
#include "engine/tween/CurveAsset.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void CurveAsset::RegisterType(TypeRegistry& r) {
    r.Asset<CurveAsset>("Curve")
        .Field("keys", &CurveAsset::curve)
        .Validate([](const CurveAsset& a, FieldErrors& e) {
            if (a.curve.Empty()) e.Add("keys", "a curve needs at least one key");
        });
}

}  // namespace engine
