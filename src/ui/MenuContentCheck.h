// MenuContentCheck: the content rule of the menu hub: a hub needs at least two perfect-kill
// texts, so that one never pops twice in a row, and none of them may be left empty.
#pragma once

namespace engine {
struct SceneUnderCheck;
}

class MenuContentCheck {
public:
    // Adds the rule to the content rules (once).
    static void Register();
};
