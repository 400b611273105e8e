// EnemySettings: registration and range checks.
#include "combat/EnemySettings.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

// Describes the asset to the content loader and tells what a hit costs in health. The names of
// Element are registered along with the fields, so a file can write "ice" instead of a number.
void EnemySettings::RegisterType(engine::TypeRegistry& r) {
    engine::EnumRegistry::Register<Element>(
        "EnemySettings.Element", {{"fire", Element::fire}, {"ice", Element::ice}, {"earth", Element::earth}});
    r.Asset<EnemySettings>("EnemySettings")
        .Field("element", &EnemySettings::element)
        .Field("speed", &EnemySettings::speed)
        .Field("fireDamage", &EnemySettings::fireDamage)
        .Field("iceDamage", &EnemySettings::iceDamage)
        .Field("earthDamage", &EnemySettings::earthDamage)
        .Validate([](const EnemySettings& s, engine::FieldErrors& e) {
            // Zero passes for the speed and for each damage. The fields are tested independently,
            // so one asset can report several errors.
            if (s.speed < 0.0f) e.Add("speed", "must not be negative");
            if (s.fireDamage < 0.0f) e.Add("fireDamage", "must not be negative");
            if (s.iceDamage < 0.0f) e.Add("iceDamage", "must not be negative");
            if (s.earthDamage < 0.0f) e.Add("earthDamage", "must not be negative");
        });
}

// Takes the element of the hit, not the enemy's own Element: with 100, 20 and 50 as damages, a hit
// of ice costs 20.
float EnemySettings::Damage(ElementSettings::Element hit) const {
    switch (hit) {
        case ElementSettings::Element::fire:
            return fireDamage;
        case ElementSettings::Element::ice:
            return iceDamage;
        case ElementSettings::Element::earth:
            return earthDamage;
    }
    return 0.0f;
}
