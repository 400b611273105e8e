// CombatContentCheck: the checks, and the rule that runs them on the build list's scenes.
#include "enemies/CombatContentCheck.h"

#include <set>
#include <string>

#include "combat/CounterRule.h"
#include "combat/ElementSettings.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"

namespace {

// The template paths that casters and shooters spawn.
const char* const kSpawnFields[] = {"projectilePrefab", "firePrefab", "icePrefab", "earthPrefab"};

}  // namespace

// Walks every node of one template tree and appends an error for each rule of the fight that it
// breaks, without stopping at the first. It works on the content data alone and creates no
// objects. Register runs it on a scene's own tree and then on the templates that the scene's spawn
// fields name. Without a library the checks that must load another file are skipped and the rest
// still run.
void CombatContentCheck::Check(const engine::ObjectTemplate& tree, engine::ContentErrors& errors) {
    const auto& nodes = tree.Nodes();
    std::shared_ptr<engine::ContentLibrary> lib = tree.Library();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const engine::ObjectNode& n = nodes[static_cast<size_t>(i)];
        const std::string path = tree.NodePath(i);
        if (const auto* enemy = n.Component("EnemyController")) {
            // Errors carry the name of the type found on the object, not the name it was looked up
            // by.
            const std::string& type = enemy->type->name;
            if (!n.Component("Collider"))
                errors.push_back(
                    {*n.file, path, type, "",
                     "an enemy needs a collider on its own object (its body for hits and touches)"});
            // Only the direct parent counts. A root has a negative parent, which has to be ruled
            // out before it is used as an index.
            const bool inGroup =
                n.parent >= 0 && nodes[static_cast<size_t>(n.parent)].Component("EnemyGroupController");
            if (!inGroup && !n.Component("EnemyHealthController"))
                errors.push_back({*n.file, path, type, "",
                                  "an enemy outside a group needs an EnemyHealthController beside it"});
        }
        if (const auto* p = n.Component("ProjectileController")) {
            const nlohmann::json* s = p->Field("settings");
            // The kind is tested first because get<std::string>() throws on a value that is not a
            // string.
            if (s && s->is_string() && lib) {
                engine::ContentErrors ignored;  // a broken asset is reported where it is read
                auto settings = lib->Load<ElementSettings>(s->get<std::string>(), ignored);
                // Targets read the element from the tag, not from the settings, so the two must
                // agree: with fire settings, "Fire" and "Enemy Projectile" pass and "Ice" is
                // reported.
                if (settings && n.tag != "Enemy Projectile" && n.tag != CounterRule::TagOf(settings->element))
                    errors.push_back({*n.file, path, "ProjectileController", "settings",
                                      std::string("the projectile is tagged \"") + n.tag +
                                          "\" but its element needs \"" +
                                          CounterRule::TagOf(settings->element) +
                                          "\" (or \"Enemy Projectile\" for a shooter's)"});
            }
        }
        if (n.Component("EarthSpikes")) {
            // The tag is what makes a hit count as earth, since CounterRule::ElementOf looks at
            // nothing else.
            if (n.tag != "Earth")
                errors.push_back({*n.file, path, "EarthSpikes", "",
                                  "the earth spikes must be tagged \"Earth\", not \"" + n.tag + "\""});
            if (!n.Component("Collider"))
                errors.push_back({*n.file, path, "EarthSpikes", "",
                                  "the earth spikes need a collider on their own object"});
        }
        // Goes through the components one by one, because the fields to check depend on the exact
        // type of enemy.
        for (const auto& c : n.components) {
            if (!c.type || !c.type->IsA("EnemyController")) continue;
            const nlohmann::json* titan = c.Field("titan");
            // Names the field that holds the huge projectile; for other enemy types it stays null
            // and the titan check is skipped.
            const char* ball = c.type->name == "FireEnemyShoot"  ? "titanFireBall"
                               : c.type->name == "IceEnemyShoot" ? "titanIceSpikes"
                                                                 : nullptr;
            // A `titan` that is missing, false or not a boolean asks for no projectile.
            if (ball && titan && titan->is_boolean() && titan->get<bool>()) {
                const nlohmann::json* b = c.Field(ball);
                if (!b || !b->is_string())
                    errors.push_back({*n.file, path, c.type->name, ball,
                                      "a titan needs its huge projectile (an object of this file)"});
            }
            const nlohmann::json* prefab = c.Field("projectilePrefab");
            // This is the last check for the component, so leaving here skips nothing else.
            if (!prefab || !prefab->is_string() || !lib) continue;
            engine::ContentErrors ignored;
            auto shot = lib->LoadTemplate(prefab->get<std::string>(), ignored);
            // A template without roots has to be passed over, as front() on an empty list is
            // undefined.
            if (!shot || shot->Roots().empty()) continue;
            // The first root stands for the whole shot: its tag and components are the ones
            // judged.
            const engine::ObjectNode& root = shot->Nodes()[static_cast<size_t>(shot->Roots().front())];
            if (root.tag != "Enemy Projectile" || !root.Component("ProjectileController"))
                errors.push_back({*n.file, path, c.type->name, "projectilePrefab",
                                  prefab->get<std::string>() + " must be an enemy projectile: tagged \"Enemy "
                                                               "Projectile\" with a ProjectileController"});
        }
    }
}

// The static flag makes repeated calls harmless; a rule added twice would report each error twice.
void CombatContentCheck::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ContentRules::Add(
        "fighting objects", [](const engine::SceneUnderCheck& scene, engine::ContentErrors& errors) {
            Check(scene.tree, errors);
            std::shared_ptr<engine::ContentLibrary> lib = scene.tree.Library();
            // The scene's own tree has been checked by now; only the spawned templates need the
            // library.
            if (!lib) return;
            // Starts empty for each scene, so a template used by two scenes is checked under both.
            std::set<std::string> seen;
            for (const auto& n : scene.tree.Nodes()) {
                for (const auto& c : n.components) {
                    for (const char* field : kSpawnFields) {
                        const nlohmann::json* v = c.Field(field);
                        // The order matters: a path is inserted only once it is known to be a
                        // string, and a failed insert means it was handled before. Three casters
                        // that share one path, even under different fields, cause one load and one
                        // check.
                        if (!v || !v->is_string() || !seen.insert(v->get<std::string>()).second) continue;
                        engine::ContentErrors ignored;
                        // Goes one level down from the scene: spawn fields inside a loaded
                        // template are not followed from here.
                        if (auto t = lib->LoadTemplate(v->get<std::string>(), ignored)) Check(*t, errors);
                    }
                }
            }
        });
}
