// PathContentCheck: a follower without its path in a level.
#include "player/PathContentCheck.h"

#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Checks scene data, not live objects, for PlayerPathFollow nodes whose pathObject is absent or
// null. Register adds this to the content rules, which supply the scene and the list that errors
// are appended to. A non-null value is accepted as it is, without looking up the object it names.
void CheckLevel(const engine::SceneUnderCheck& s, engine::ContentErrors& errors) {
    const char* why =
        ": the character has no path to walk, so it never moves and the level can never be won (name the "
        "object with the level's LevelPath)";
    for (int node : s.NodesWith("PlayerPathFollow")) {
        const engine::ComponentNode* follow = s.ComponentOf(node, "PlayerPathFollow");
        const engine::FieldNode* set = nullptr;
        // The reference matters: set keeps the element's address, which would dangle if f were a
        // copy. If a name is repeated, the last one wins.
        for (const engine::FieldNode& f : follow->fields) {
            if (f.name == "pathObject") set = &f;
        }
        if (!set)
            errors.push_back(
                s.Error(node, "PlayerPathFollow", "pathObject", std::string("is not set") + why));
        else if (set->value->is_null())
            errors.push_back({*set->file, s.tree.NodePath(node), "PlayerPathFollow", "pathObject",
                              std::string("is null") + why});
    }
}

}  // namespace

void PathContentCheck::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ContentRules::Add("the character's path",
                              [](const engine::SceneUnderCheck& scene, engine::ContentErrors& errors) {
                                  // Scene 0 and scenes with a negative index are left out.
                                  if (scene.buildIndex >= 1) CheckLevel(scene, errors);
                              });
}
