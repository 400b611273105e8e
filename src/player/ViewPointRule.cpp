// ViewPointRule: view points against the camera turns a level asks for.
#include "player/ViewPointRule.h"

#include "engine/data/ContentRules.h"

// Registers a check that counts what makes a level's camera turn and compares the sum with the
// length of each ViewController's list. Zones are found by tag, jump triggers and players by
// component. With 2 jump triggers and 3 zones the need is 1 + 2 + 3 = 6, so a list of 5 is an
// error and one of 7 passes.
void RegisterViewPointRule() {
    engine::ContentRules::Add("view points", [](const engine::SceneUnderCheck& s,
                                                engine::ContentErrors& errors) {
        if (s.buildIndex == 0) return;  // the main scene has no path
        const auto& nodes = s.tree.Nodes();
        int zones = 0;
        for (const auto& n : nodes) zones += n.tag == "Trigger Zone" ? 1 : 0;
        const size_t jumps = s.NodesWith("JumpTrigger").size();
        const size_t players = s.NodesWith("PlayerController").size();
        const size_t needed = 1 + jumps + static_cast<size_t>(zones);
        const std::vector<int> views = s.NodesWith("ViewController");
        if (views.empty()) {
            // Without a player, jump trigger or zone nothing asks for a turn, so a missing
            // ViewController is no error.
            if (players + jumps + static_cast<size_t>(zones) == 0) return;
            // The error needs a node to point at: the first root, or index 0 when there are no
            // roots.
            const int at = !s.tree.Roots().empty() ? s.tree.Roots().front() : 0;
            errors.push_back(s.Error(at, "ViewController", "",
                                     "the level has no ViewController, so its camera cannot turn to the " +
                                         std::to_string(needed) + " view points it needs"));
            return;
        }
        // Each controller must meet the whole need by itself; lists are not added together.
        for (int node : views) {
            const engine::ComponentNode* c = s.ComponentOf(node, "ViewController");
            const nlohmann::json* list = c ? engine::SceneUnderCheck::Field(*c, "_viewTargets") : nullptr;
            // A missing field or one that is not an array counts as 0 view points.
            const size_t have = list && list->is_array() ? list->size() : 0;
            if (have >= needed) continue;
            errors.push_back(s.Error(node, "ViewController", "_viewTargets",
                                     std::to_string(have) + " view points, but the level needs at least " +
                                         std::to_string(needed) + " (1 for the first touch + " +
                                         std::to_string(jumps) + " jump triggers + " + std::to_string(zones) +
                                         " zones)"));
        }
    });
}
