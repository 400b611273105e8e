// EncounterContentCheck: zones, targets, groups and the level counter of each level scene.
#include "enemies/EncounterContentCheck.h"

#include <string>

#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Checks that a level scene can be started and won, by looking at how its targets, groups and
// zones stand to each other in the tree. CheckLevel() makes one pass over the nodes, testing each
// in its roles as target, group member and zone, and counts the active targets on the way. The
// tests on the scene as a whole follow the pass, because they need the final count. Register()
// installs this as a content rule, and the small helpers answer questions about a node and its
// siblings.
bool Has(const engine::SceneUnderCheck& s, int node, const char* type) {
    return s.ComponentOf(node, type) != nullptr;
}

bool IsTarget(const engine::SceneUnderCheck& s, int node) {
    return Has(s, node, "EnemyController") || Has(s, node, "WallController") ||
           Has(s, node, "EnemyGroupController");
}

// Whether a sibling of `node` (its parent's child, itself excluded) carries a TriggerZone.
bool BesideZone(const engine::SceneUnderCheck& s, int node) {
    const auto& nodes = s.tree.Nodes();
    const int parent = nodes[static_cast<size_t>(node)].parent;
    // A root object has no parent whose children could be searched, so it is never beside a zone.
    if (parent < 0) return false;
    for (int sib : nodes[static_cast<size_t>(parent)].children) {
        if (sib != node && Has(s, sib, "TriggerZone")) return true;
    }
    return false;
}

void CheckLevel(const engine::SceneUnderCheck& s, engine::ContentErrors& errors) {
    const auto& nodes = s.tree.Nodes();
    int targets = 0;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const engine::ObjectNode& n = nodes[static_cast<size_t>(i)];
        const int parent = n.parent;
        const bool inGroup = parent >= 0 && Has(s, parent, "EnemyGroupController");
        // Tests the member's own flag, not the whole chain above it, so a member left active under
        // a switched-off group is no error.
        if (Has(s, i, "EnemyController") && inGroup && !n.active)
            errors.push_back(s.Error(i, "EnemyController", "",
                                     "a group's members must be active: the group's death counts every "
                                     "member, and an inactive one was never counted"));
        // Groups and their members both count: an active group with three active members adds 4.
        // The sum is just compared with zero below.
        if (IsTarget(s, i) && s.ActiveInHierarchy(i)) ++targets;
        // A group member is left out because its group is what must stand beside the zone. Walls
        // are left out too, so they may stand anywhere.
        const bool startable =
            Has(s, i, "EnemyGroupController") || (Has(s, i, "EnemyController") && !inGroup);
        // A target that is inactive, itself or through a parent, is not required to have a zone.
        if (startable && s.ActiveInHierarchy(i) && !BesideZone(s, i))
            errors.push_back(
                s.Error(i, Has(s, i, "EnemyGroupController") ? "EnemyGroupController" : "EnemyController", "",
                        "this target is not beside a TriggerZone (a child of the same parent): "
                        "nothing starts it and the level can never be won"));
        if (Has(s, i, "TriggerZone")) {
            if (n.tag != "Trigger Zone")
                errors.push_back(s.Error(i, "TriggerZone", "",
                                         "a zone must be tagged \"Trigger Zone\", not \"" + n.tag + "\""));
            const engine::ComponentNode* col = s.ComponentOf(i, "Collider");
            // Without a collider there is no field to read, so `trig` stays null and the test
            // below reports both cases with one message.
            const nlohmann::json* trig = col ? engine::SceneUnderCheck::Field(*col, "isTrigger") : nullptr;
            if (!col || !trig || !trig->is_boolean() || !trig->get<bool>())
                errors.push_back(s.Error(i, "TriggerZone", "",
                                         "a zone needs a trigger volume (a collider with "
                                         "\"isTrigger\": true) on its own object"));
            bool any = false;
            if (parent >= 0) {
                for (int sib : nodes[static_cast<size_t>(parent)].children) {
                    // The sibling's own flag is enough here, as the zone and its siblings share
                    // the same parents. A zone does not count as its own target.
                    if (sib != i && nodes[static_cast<size_t>(sib)].active && IsTarget(s, sib)) any = true;
                }
            }
            if (!any)
                errors.push_back(
                    s.Error(i, "TriggerZone", "",
                            "a zone's targets are the active enemies, walls and groups beside it "
                            "(children of its parent); this one has none"));
        }
    }
    // Both errors below concern the scene as a whole, so they pass -1 instead of a node index.
    if (targets == 0)
        errors.push_back(s.Error(-1, "", "", "a level needs at least one target (enemy, wall or group)"));
    if (s.NodesWith("CurrentLevelController").empty())
        errors.push_back(s.Error(-1, "CurrentLevelController", "",
                                 "a level needs a CurrentLevelController: it declares the win"));
}

}  // namespace

void EncounterContentCheck::Register() {
    // Guards against a second registration, which would run the rule twice and double its errors.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ContentRules::Add("encounters",
                              [](const engine::SceneUnderCheck& scene, engine::ContentErrors& errors) {
                                  // Levels are the scenes with build index 1 and up; index 0 and
                                  // negative ones are not held to these rules.
                                  if (scene.buildIndex < 1) return;
                                  CheckLevel(scene, errors);
                              });
}
