// ElementSettings: registration and range checks.
#include "combat/ElementSettings.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

// Registers the projectile settings asset with its element names and fields, and reports a
// negative speed as a field error when an asset is validated.
void ElementSettings::RegisterType(engine::TypeRegistry& r) {
    engine::EnumRegistry::Register<Element>(
        "ElementSettings.Element",
        {{"fire", Element::fire}, {"ice", Element::ice}, {"earth", Element::earth}});
    r.Asset<ElementSettings>("ElementSettings")
        .Field("element", &ElementSettings::element)
        .Field("speed", &ElementSettings::speed)
        .Validate([](const ElementSettings& s, engine::FieldErrors& e) {
            // Zero passes; a projectile with that speed stays where it is even after launch.
            if (s.speed < 0.0f) e.Add("speed", "must not be negative");
        });
}
