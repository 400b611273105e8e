// TutorialContentRules: the seven hints and the jump-free windows of the tutorial levels.
#include "tutorial/TutorialContentRules.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/ContentRules.h"
#include "engine/path/PathCurve.h"
#include "engine/path/SampledPath.h"

namespace {

using engine::SceneUnderCheck;

// Checks scene content for the tutorial and reports what it finds as errors, without changing the
// scene. RegisterTutorialContentRules hands over two rules: CheckItems looks at the fields of each
// TutorialController, and CheckJumpWindows compares trigger zones with jump triggers on the
// tutorial levels. For the second, SpanAlong turns a box into a stretch of path distance, using
// WorldMatrix and ReadVec3, so that two triggers can be compared as plain intervals. The names
// listed here are looked up as they stand in the component's data, so they must match its field
// names exactly.
const char* const kObjectFields[] = {"firstTutorial",
                                     "secondTutorial",
                                     "thirdTutorial",
                                     "firstTutorialElement",
                                     "secondTutorialElement",
                                     "thirdTutorialElement",
                                     "firstTutorialBigArrow",
                                     "secondTutorialBigArrow",
                                     "thirdTutorialBigArrow",
                                     "firstTutorialSmallArrow",
                                     "secondTutorialSmallArrow",
                                     "thirdTutorialSmallArrow",
                                     "firstTutorialText",
                                     "secondTutorialText",
                                     "thirdTutorialText",
                                     "firstTutorialBackground",
                                     "secondTutorialBackground",
                                     "thirdTutorialBackground",
                                     "firstTutorialSecondLevel",
                                     "secondTutorialSecondLevel",
                                     "thirdTutorialSecondLevel",
                                     "elementTableBackground",
                                     "fireElementAndArrow",
                                     "iceElementAndArrow",
                                     "earthElementAndArrow"};

void CheckItems(const SceneUnderCheck& s, engine::ContentErrors& errors) {
    for (int node : s.NodesWith("TutorialController")) {
        const engine::ComponentNode* c = s.ComponentOf(node, "TutorialController");
        const nlohmann::json* items = SceneUnderCheck::Field(*c, "tutorialItems");
        // A missing field or one that is not an array counts as 0 hints. Only the length matters:
        // null entries count, and more than seven are accepted.
        const size_t have = items && items->is_array() ? items->size() : 0;
        if (have < 7)
            errors.push_back(
                s.Error(node, "TutorialController", "tutorialItems",
                        "lists " + std::to_string(have) +
                            " hints, but the tutorial needs the seven entries 0..6 (0-2 the first "
                            "level's panels, 3-5 the second level's reminders, 6 the start hint; "
                            "write null for one that is not wanted)"));
        for (const char* field : kObjectFields) {
            // A field that is absent and one written as null are treated alike, and each gets its
            // own error.
            const nlohmann::json* v = SceneUnderCheck::Field(*c, field);
            if (!v || v->is_null())
                errors.push_back(
                    s.Error(node, "TutorialController", field,
                            "is not set: the tutorial needs this object to show or fly in its hint"));
        }
    }
}

// Walks from the node up to its root, where the parent index is negative, putting each parent's
// matrix on the left. A child at x = 2 under a parent at x = 10 with scale 3 ends up at 10 + 3 * 2
// = 16.
engine::Mat4 WorldMatrix(const engine::ObjectTemplate& tree, int node) {
    const auto& nodes = tree.Nodes();
    engine::Mat4 m(1.0f);
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        const engine::ObjectNode& o = nodes[static_cast<size_t>(n)];
        const engine::Mat4 local = glm::translate(engine::Mat4(1.0f), o.position) *
                                   glm::mat4_cast(o.rotation) * glm::scale(engine::Mat4(1.0f), o.scale);
        m = local * m;
    }
    return m;
}

// All or nothing: one element that is not a number, as in [1, "a", 3], gives the whole fallback,
// never a mix of the two.
engine::Vec3 ReadVec3(const nlohmann::json& j, engine::Vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    for (const auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Where a box-shaped trigger lies along the path: from..to in metres of path distance.
struct Span {
    float from = 0.0f, to = 0.0f;
};

// Projects a node's box onto the path direction at the point of the path closest to the box's
// centre. The path is treated as straight over the length of the box.
Span SpanAlong(const SceneUnderCheck& s, const engine::SampledPath& path, int node) {
    const engine::Mat4 m = WorldMatrix(s.tree, node);
    // Without a BoxCollider, or for a field that can't be read, the box is a unit cube centred on
    // the node.
    engine::Vec3 centre{0.0f}, size{1.0f};
    if (const engine::ComponentNode* box = s.ComponentOf(node, "BoxCollider")) {
        if (const nlohmann::json* c = SceneUnderCheck::Field(*box, "center")) centre = ReadVec3(*c, centre);
        if (const nlohmann::json* z = SceneUnderCheck::Field(*box, "size")) size = ReadVec3(*z, size);
    }
    const engine::Vec3 world = engine::Vec3(m * engine::Vec4(centre, 1.0f));
    const float at = path.GetClosestDistanceAlongPath(world);
    const engine::Vec3 along = path.GetDirectionAtDistance(at, engine::EndOfPathMode::Stop);
    float half = 0.0f;
    // The columns of m carry the node's rotation and scale, so this adds up how far each half-axis
    // reaches along the path; fabs is needed because an axis may point backwards. A box of size
    // (4, 2, 1) on a path along its z axis gives half = 0.5. With the path at 45 degrees between x
    // and z it gives (2 + 0.5) * 0.707, about 1.77, so a box at 20 m spans 18.23 to 21.77.
    for (int i = 0; i < 3; ++i) half += std::fabs(glm::dot(engine::Vec3(m[i]) * (0.5f * size[i]), along));
    return {at - half, at + half};
}

std::string Metres(float v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << v;
    return o.str();
}

void CheckJumpWindows(const SceneUnderCheck& s, engine::ContentErrors& errors) {
    // Build index 0 is not counted as a level. With five levels the test below lets indices 1 and
    // 2 through; with a single level, 1 % 1 is 0 and only index 1 remains.
    const int levels = static_cast<int>(s.buildList.size()) - 1;
    if (s.buildIndex < 1 || levels < 1) return;
    // Level numbers 0 and 1 are the tutorial's; level k plays build index (k mod levels) + 1.
    if (s.buildIndex != 1 && s.buildIndex != (1 % levels) + 1) return;
    const std::vector<int> jumps = s.NodesWith("JumpTrigger");
    const std::vector<int> paths = s.NodesWith("LevelPath");
    if (jumps.empty() || paths.empty()) return;
    // Only the first LevelPath in the scene is used.
    const engine::ComponentNode* pc = s.ComponentOf(paths.front(), "LevelPath");
    const nlohmann::json* anchorsJson = SceneUnderCheck::Field(*pc, "anchors");
    if (!anchorsJson || !anchorsJson->is_array()) return;
    std::vector<engine::Vec3> anchors;
    // An anchor that can't be read becomes the origin instead of being dropped, so the number of
    // anchors stays the same.
    for (const auto& a : *anchorsJson) anchors.push_back(ReadVec3(a, engine::Vec3(0.0f)));
    if (anchors.size() < 2) return;  // the path's own check reports it
    bool closed = false;
    if (const nlohmann::json* c = SceneUnderCheck::Field(*pc, "closed"); c && c->is_boolean())
        closed = c->get<bool>();
    // The anchors are placed by the path node's own world matrix, so that path and triggers are
    // measured in the same space.
    const engine::SampledPath path(engine::PathCurve(anchors, closed), WorldMatrix(s.tree, paths.front()),
                                   0.1f);

    const auto& nodes = s.tree.Nodes();
    for (int zone = 0; zone < static_cast<int>(nodes.size()); ++zone) {
        if (nodes[static_cast<size_t>(zone)].tag != "Trigger Zone") continue;
        const Span z = SpanAlong(s, path, zone);
        const float windowEnd = z.to + tutorialrules::kJumpClearance;
        for (int jump : jumps) {
            const Span j = SpanAlong(s, path, jump);
            // Touching counts as overlapping. If the clearance were 3, a zone from 10 to 12 would
            // have a window from 10 to 15: a jump from 14 to 16 is reported as 2.0 m past the
            // zone, one from 15.5 is not. Each pair is tested on its own, so one jump can be
            // reported for several zones.
            if (j.to < z.from || j.from > windowEnd) continue;
            errors.push_back(s.Error(
                jump, "JumpTrigger", "",
                "lies on the path " + Metres(j.from - z.to) + " m past the zone \"" + s.tree.NodePath(zone) +
                    "\" of a tutorial level; a jump stops every running tween, the tutorial's slow motion "
                    "too, so keep jump triggers at least " +
                    Metres(tutorialrules::kJumpClearance) +
                    " m (1.5 s of walking) past the far side of each zone on the first two levels"));
        }
    }
}

}  // namespace

// Both checks are local to this source, so they take effect only once this has been called.
void RegisterTutorialContentRules() {
    engine::ContentRules::Add("tutorial items", CheckItems);
    engine::ContentRules::Add("tutorial jump windows", CheckJumpWindows);
}
