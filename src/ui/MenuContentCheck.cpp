// MenuContentCheck: at least two perfect-kill texts on every hub.
#include "ui/MenuContentCheck.h"

#include <string>

#include "engine/data/ContentRules.h"

void MenuContentCheck::Register() {
    // Lives across calls, so calling Register again does not add the rule twice and report each
    // error twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ContentRules::Add("the menu hub's perfect-kill texts", [](const engine::SceneUnderCheck& scene,
                                                                      engine::ContentErrors& errors) {
        // Errors are collected, not thrown, so one pass reports the faults of all hubs in the
        // scene.
        for (int node : scene.NodesWith("MenuUI")) {
            const engine::ComponentNode* hub = scene.ComponentOf(node, "MenuUI");
            const nlohmann::json* texts = hub ? engine::SceneUnderCheck::Field(*hub, "perfectText") : nullptr;
            // A missing field and a value that is not an array both count as 0 texts, so they end
            // in the same message as an empty list.
            const size_t count = texts && texts->is_array() ? texts->size() : 0;
            if (count < 2) {
                errors.push_back(scene.Error(node, "MenuUI", "perfectText",
                                             "needs at least two perfect-kill texts (it has " +
                                                 std::to_string(count) +
                                                 "), so that one never shows twice in a row"));
                // A list that is too short gets this one error; its entries are not looked at
                // until there are enough of them.
                continue;
            }
            for (size_t i = 0; i < count; ++i) {
                // Positions in the message count from 0: for a list of text, null, text it names
                // item 1.
                if ((*texts)[i].is_null())
                    errors.push_back(
                        scene.Error(node, "MenuUI", "perfectText",
                                    "item " + std::to_string(i) + " is empty; every entry needs a text"));
            }
        }
    });
}
