// WinnableLevelCheck: targets that cannot fall, groups without members, zones that never fire
// and casts that are not the player's.
#include "enemies/WinnableLevelCheck.h"

#include <string>

#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"

namespace {

using engine::ContentErrors;
using engine::SceneUnderCheck;

bool Has(const SceneUnderCheck& s, int node, const char* type) {
    return s.ComponentOf(node, type) != nullptr;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A wall or a group takes its hits through the health component and the collider of its own
// object: without either it never falls, and the level waits for it for ever.
void CheckTarget(const SceneUnderCheck& s, int node, const char* controller, const char* health,
                 const std::string& what, ContentErrors& errors) {
    if (!Has(s, node, health))
        errors.push_back(s.Error(node, controller, "",
                                 what + " needs its " + health +
                                     " on its own object: without it no hit counts and it never falls"));
    if (!Has(s, node, "Collider"))
        errors.push_back(s.Error(node, controller, "",
                                 what + " needs a collider on its own object: without it nothing hits it"));
}

void CheckGroupMembers(const SceneUnderCheck& s, int node, ContentErrors& errors) {
    for (int child : s.tree.Nodes()[static_cast<size_t>(node)].children) {
        if (Has(s, child, "EnemyController")) return;
    }
    errors.push_back(s.Error(node, "EnemyGroupController", "",
                             "a group needs at least one member (a child with an enemy): an empty group "
                             "has nothing to kill"));
}

// A zone starts the targets beside it when the character walks in; switched off while its
// encounter is on, it never does.
void CheckZone(const SceneUnderCheck& s, int node, ContentErrors& errors) {
    const engine::ObjectNode& n = s.tree.Nodes()[static_cast<size_t>(node)];
    if (n.parent >= 0 && !s.ActiveInHierarchy(n.parent)) return;  // the whole encounter is off
    const char* why = ": it never starts the targets beside it, and the level can never be won";
    if (!n.active)
        errors.push_back(s.Error(node, "", "active", std::string("the zone is inactive") + why));
    else if (!s.ComponentOf(node, "TriggerZone")->enabled)
        errors.push_back(
            s.Error(node, "TriggerZone", "enabled", std::string("the zone is switched off") + why));
}

// What the player casts: a projectile for fire and ice, spikes for earth.
void CheckCasts(const SceneUnderCheck& s, int node, ContentErrors& errors) {
    std::shared_ptr<engine::ContentLibrary> lib = s.tree.Library();
    const engine::ComponentNode* launch = s.ComponentOf(node, "LaunchController");
    if (!lib || !launch) return;
    for (const char* field : {"firePrefab", "icePrefab", "earthPrefab"}) {
        const engine::FieldNode* set = nullptr;
        for (const engine::FieldNode& f : launch->fields) {
            if (f.name == field) set = &f;
        }
        if (!set || !set->value->is_string()) continue;
        const std::string& path = set->value->get_ref<const std::string&>();
        engine::ContentErrors ignored;  // a template that does not load is reported where it is named
        auto cast = lib->LoadTemplate(path, ignored);
        if (!cast || cast->Roots().empty()) continue;
        const engine::ObjectNode& root = cast->Nodes()[static_cast<size_t>(cast->Roots().front())];
        const bool earth = std::string(field) == "earthPrefab";
        std::string wrong;
        if (root.Component("EnemyController"))
            wrong = " is an enemy, not something the player casts";
        else if (!earth && root.tag == "Enemy Projectile")
            wrong =
                " is an enemy's shot (tagged \"Enemy Projectile\"): it would hit the player, not the targets";
        else if (!earth && !root.Component("ProjectileController"))
            wrong = " has no ProjectileController on its root: a cast flies to its target and hits it";
        else if (earth && !root.Component("EarthSpikes"))
            wrong = " has no EarthSpikes on its root: the earth cast raises spikes under the target";
        if (!wrong.empty())
            errors.push_back(
                {*set->file, s.tree.NodePath(node), "LaunchController", field, Quoted(path) + wrong});
    }
}

}  // namespace

void WinnableLevelCheck::Check(const SceneUnderCheck& s, ContentErrors& errors) {
    const int count = static_cast<int>(s.tree.Nodes().size());
    for (int i = 0; i < count; ++i) {
        if (Has(s, i, "WallController"))
            CheckTarget(s, i, "WallController", "WallHealthController", "a wall", errors);
        if (Has(s, i, "EnemyGroupController")) {
            CheckTarget(s, i, "EnemyGroupController", "EnemyGroupHealthController", "a group", errors);
            CheckGroupMembers(s, i, errors);
        }
        if (Has(s, i, "TriggerZone")) CheckZone(s, i, errors);
        if (Has(s, i, "LaunchController")) CheckCasts(s, i, errors);
    }
}

void WinnableLevelCheck::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ContentRules::Add("winnable levels", [](const SceneUnderCheck& scene, ContentErrors& errors) {
        if (scene.buildIndex >= 1) Check(scene, errors);
    });
}
