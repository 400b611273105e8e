// ContentSummary: zones, targets, jumps and view points of each level scene.
#include "app/ContentSummary.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "combat/CastTarget.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathCurve.h"
#include "engine/path/SampledPath.h"

namespace {

// Turns level scenes into counts and then into text. Read takes the build list, loads each scene
// after the first and hands it to ReadLevel, which samples the level's path once and then visits
// the nodes, asking KindOf for the name of each target. Format lays the levels out as lines, and
// Print joins Read and Format. The names KindOf puts together have to match those in TargetKinds,
// or Format lists them after the known ones.
bool FlagOf(const engine::ComponentNode& c, const std::string& field) {
    const nlohmann::json* v = c.Field(field);
    return v && v->is_boolean() && v->get<bool>();
}

// Walks from the node up to its root (parent below 0): a node whose own flag is on still counts as
// inactive when a node above it is off.
bool ActiveInHierarchy(const engine::ObjectTemplate& tree, int node) {
    for (int n = node; n >= 0; n = tree.Nodes()[static_cast<size_t>(n)].parent) {
        if (!tree.Nodes()[static_cast<size_t>(n)].active) return false;
    }
    return true;
}

// Goes from the node up to the root and puts each parent's matrix on the left. A node at x = 2
// under a root at x = 10 with scale 3 and no rotation ends at 10 + 3 * 2 = 16.
engine::Mat4 WorldMatrix(const engine::ObjectTemplate& tree, int node) {
    engine::Mat4 m(1.0f);
    for (int n = node; n >= 0; n = tree.Nodes()[static_cast<size_t>(n)].parent) {
        const engine::ObjectNode& o = tree.Nodes()[static_cast<size_t>(n)];
        m = glm::translate(engine::Mat4(1.0f), o.position) * glm::mat4_cast(o.rotation) *
            glm::scale(engine::Mat4(1.0f), o.scale) * m;
    }
    return m;
}

// The counter kind of the enemy on `node` (a single enemy or a group's member), as its class
// answers it: asked of a stand-in, as the content check makes them.
CastTarget::Kind CounterKindOf(const engine::ObjectNode& node) {
    const engine::ComponentNode* enemy = node.Component("EnemyController");
    if (!enemy) return CastTarget::Kind::other;
    const std::unique_ptr<engine::Component> standIn = enemy->type->makeComponent();
    const auto* target = dynamic_cast<const CastTarget*>(standIn.get());
    return target ? target->CounterKind() : CastTarget::Kind::other;
}

// The element of an enemy of `kind`: "fire", "ice", "earth" or "".
std::string ElementOf(CastTarget::Kind kind) {
    switch (kind) {
        case CastTarget::Kind::fireEnemy:
        case CastTarget::Kind::fireShooter:
            return "fire";
        case CastTarget::Kind::iceEnemy:
        case CastTarget::Kind::iceShooter:
            return "ice";
        case CastTarget::Kind::earthEnemy:
            return "earth";
        case CastTarget::Kind::other:
            return "";
    }
    return "";
}

// The kind of the target on `node`, or "" when it is no target (or a group's member).
std::string KindOf(const engine::ObjectTemplate& tree, int index) {
    const auto& nodes = tree.Nodes();
    const engine::ObjectNode& node = nodes[static_cast<size_t>(index)];
    // The order of the tests decides the name: wall, then group, then single enemy.
    if (node.Component("WallController")) return "wall";
    if (node.Component("EnemyGroupController")) {
        for (int child : node.children) {
            const engine::ObjectNode& first = nodes[static_cast<size_t>(child)];
            // The first child with an EnemyController names the whole group, so later members of
            // another element do not change it.
            if (first.Component("EnemyController")) return ElementOf(CounterKindOf(first)) + " group";
        }
        return "group";
    }
    const engine::ComponentNode* enemy = node.Component("EnemyController");
    if (!enemy) return "";
    // A member answers "" because its group is counted in its place: a group of three fire enemies
    // adds one "fire group" and no "fire enemy".
    if (node.parent >= 0 && nodes[static_cast<size_t>(node.parent)].Component("EnemyGroupController"))
        return "";
    const CastTarget::Kind kind = CounterKindOf(node);
    const std::string element = ElementOf(kind);
    // Tested by component, since no earth kind exists among the shooters below; without this line
    // it would fall through to the plain enemy names.
    if (node.Component("EarthEnemyTitan")) return "earth titan";
    // A fireShooter with "titan" set becomes "fire titan", and without it "fire shooter".
    if (kind == CastTarget::Kind::fireShooter || kind == CastTarget::Kind::iceShooter)
        return element + (FlagOf(*enemy, "titan") ? " titan" : " shooter");
    return element.empty() ? "enemy" : element + " enemy";
}

// The level's path as the character walks it, from the first LevelPath's anchors.
engine::SampledPath SampleLevelPath(const engine::ObjectTemplate& tree) {
    for (int i = 0; i < static_cast<int>(tree.Nodes().size()); ++i) {
        const engine::ComponentNode* pc = tree.Nodes()[static_cast<size_t>(i)].Component("LevelPath");
        if (!pc) continue;
        const nlohmann::json* anchors = pc->Field("anchors");
        std::vector<engine::Vec3> points;
        if (anchors && anchors->is_array()) {
            for (const auto& a : *anchors) {
                // An anchor that is not an array of three is skipped, and the remaining points
                // keep their order.
                if (a.is_array() && a.size() == 3)
                    points.push_back({a[0].get<float>(), a[1].get<float>(), a[2].get<float>()});
            }
        }
        // Fewer than two points make no curve. The empty path returned then tells ReadLevel to
        // leave the distances at 0; later LevelPath nodes are not tried.
        if (points.size() < 2) break;
        // The node's matrix goes along with the anchors because ReadLevel looks up zones by their
        // world position.
        return engine::SampledPath(engine::PathCurve(points, FlagOf(*pc, "closed")), WorldMatrix(tree, i),
                                   0.1f);
    }
    return {};
}

}  // namespace

const std::vector<std::string>& ContentSummary::TargetKinds() {
    // Format prints the kinds in this order. The list is built on the first call and lives until
    // the program ends, so the reference stays valid.
    static const std::vector<std::string> kinds = {"fire enemy",  "ice enemy",  "earth enemy", "fire shooter",
                                                   "ice shooter", "fire titan", "ice titan",   "earth titan",
                                                   "fire group",  "ice group",  "earth group", "wall"};
    return kinds;
}

int ContentSummary::Level::Enemies() const {
    int n = 0;
    // Everything but walls counts: 2 "fire enemy", 1 "ice group" and 3 "wall" give 3.
    for (const auto& [kind, count] : targetKinds) n += kind == "wall" ? 0 : count;
    return n;
}

ContentSummary::Level ContentSummary::ReadLevel(const engine::ObjectTemplate& scene, int number) {
    Level level;
    level.number = number;
    level.scene = scene.Path();
    const auto& nodes = scene.Nodes();
    const engine::SampledPath path = SampleLevelPath(scene);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const engine::ObjectNode& node = nodes[static_cast<size_t>(i)];
        if (!ActiveInHierarchy(scene, i)) continue;
        if (node.Component("JumpTrigger")) ++level.jumps;
        if (const engine::ComponentNode* view = node.Component("ViewController")) {
            const nlohmann::json* list = view->Field("_viewTargets");
            // A missing or non-array field adds 0.
            level.viewPoints += list && list->is_array() ? static_cast<int>(list->size()) : 0;
        }
        const std::string kind = KindOf(scene, i);
        if (!kind.empty()) ++level.targetKinds[kind];
        if (!node.Component("TriggerZone")) continue;
        Zone zone;
        zone.path = scene.NodePath(i);
        // Column 3 of the matrix is the node's world position. Without a usable path the distance
        // stays 0 for all zones, and the stable sort below then keeps them in node order.
        if (path.VertexCount() > 1)
            zone.distance = path.GetClosestDistanceAlongPath(engine::Vec3(WorldMatrix(scene, i)[3]));
        if (node.parent >= 0) {
            for (int sibling : nodes[static_cast<size_t>(node.parent)].children) {
                // The sibling's own flag is enough: the zone passed ActiveInHierarchy, so the
                // parent they share and everything above it is active.
                if (sibling == i || !nodes[static_cast<size_t>(sibling)].active) continue;
                // This only fills the zone's own list. The sibling is counted in targetKinds on
                // its own turn in the outer loop, so two zones under one parent do not double the
                // level's totals.
                const std::string k = KindOf(scene, sibling);
                if (!k.empty()) zone.targets.push_back(k);
            }
        }
        level.zones.push_back(std::move(zone));
    }
    std::stable_sort(level.zones.begin(), level.zones.end(),
                     [](const Zone& a, const Zone& b) { return a.distance < b.distance; });
    return level;
}

std::vector<ContentSummary::Level> ContentSummary::Read(engine::ContentLibrary& library,
                                                        engine::ContentErrors& errors) {
    std::vector<Level> levels;
    std::vector<std::string> scenes;
    if (!library.ReadBuildList(scenes, errors)) return levels;
    // Index 0 is the main scene, so scenes[3] becomes level 2, shown as "Level 3". A scene that
    // fails to load leaves a gap and does not shift the numbers after it.
    for (size_t i = 1; i < scenes.size(); ++i) {
        auto tree = library.LoadScene(scenes[i], errors);
        if (tree) levels.push_back(ReadLevel(*tree, static_cast<int>(i) - 1));
    }
    return levels;
}

std::string ContentSummary::Format(const std::vector<Level>& levels) {
    std::ostringstream out;
    // Fixed with no decimals rounds distances to whole metres: 12.6 prints as 13.
    out.setf(std::ios::fixed);
    out.precision(0);
    for (const Level& level : levels) {
        out << "level " << level.number << " (\"Level " << level.number + 1 << "\", " << level.scene
            << "): " << level.zones.size() << " zones, " << level.jumps << " jumps, " << level.viewPoints
            << " view points; targets:";
        bool first = true;
        for (const std::string& kind : TargetKinds()) {
            auto it = level.targetKinds.find(kind);
            if (it == level.targetKinds.end()) continue;
            out << (first ? " " : ", ") << it->second << " " << kind;
            first = false;
        }
        // Second pass for kinds outside TargetKinds, such as "enemy" or "group", in the map's
        // alphabetical order, so that no counted target is missing from the line.
        for (const auto& [kind, count] : level.targetKinds) {
            if (std::find(TargetKinds().begin(), TargetKinds().end(), kind) != TargetKinds().end()) continue;
            out << (first ? " " : ", ") << count << " " << kind;
            first = false;
        }
        // `first` is still true only if neither loop printed anything.
        out << (first ? " none\n" : "\n");
        for (size_t z = 0; z < level.zones.size(); ++z) {
            const Zone& zone = level.zones[z];
            out << "  zone " << z + 1 << " at " << zone.distance << " m (" << zone.path << "):";
            for (size_t t = 0; t < zone.targets.size(); ++t) out << (t ? ", " : " ") << zone.targets[t];
            out << (zone.targets.empty() ? " none\n" : "\n");
        }
    }
    return out.str();
}

void ContentSummary::Print(engine::ContentLibrary& library, engine::ContentErrors& errors) {
    // fputs takes the text as it is, so a percent sign in a scene or node name is not read as a
    // format.
    std::fputs(Format(Read(library, errors)).c_str(), stdout);
}
