// AnimatorGraph: the state graph an Animator plays, as a content asset:
//   { "asset": "AnimatorGraph",
//     "parameters": [ { "name": "Walk", "type": "Bool" }, { "name": "Attack", "type": "Trigger" } ],
//     "defaultState": "Idle",
//     "states": [
//       { "name": "Idle", "loop": true, "channels": [
//         { "target": "Body", "property": "Position", "from": [0, 0, 0], "to": [0, 0.1, 0],
//           "duration": 1, "ease": "InOutSine", "yoyo": true } ] },
//       { "name": "Attack", "loop": false, "channels": [
//         { "target": "Body/Arm", "property": "Rotation", "to": [-90, 0, 0], "duration": 0.3 } ] } ],
//     "transitions": [
//       { "from": "Any", "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
//       { "from": "Attack", "to": "Idle", "exitTime": 1 } ] }
//
// - A state's clip is its channels: each moves, turns (Euler degrees) or scales one child
//   transform (a path below the animator's object; "" is the object itself) from `from` to `to`
//   over `duration` seconds, relative to the pose the child had when the animator started
//   (position and scale added, rotation applied after the pose). A yoyo channel goes there and
//   back within its duration. The clip is as long as its longest channel; a looping state
//   starts it over, a state that does not loop holds the end.
// - Transitions from "Any" are tried first, then those from the current state, each list in
//   file order; the first whose conditions all hold (and whose exit time, as a share of the
//   clip's length, has been reached) is taken. Conditions: "If" / "IfNot" on a bool or a
//   trigger, "Greater" / "Less" than `threshold` on a float.
// Validate lists every state or parameter that is named but missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldErrors.h"
#include "engine/math/Space.h"
#include "engine/tween/Ease.h"

namespace engine {

class TypeRegistry;

enum class AnimatorParameterType { Bool, Trigger, Float };
enum class ClipProperty { Position, Rotation, Scale };
enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // a bool or trigger is set when this is not 0
};

struct ClipChannel {
    std::string target;  // child path from the animator's object
    ClipProperty property = ClipProperty::Position;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    float duration = 1.0f;
    Ease ease = Ease::Linear;
    bool yoyo = false;
};

struct AnimatorState {
    std::string name;
    bool loop = true;
    float speed = 1.0f;
    std::vector<ClipChannel> channels;

    // The longest channel (0 without channels).
    float Length() const;
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled by Resolve
};

struct AnimatorTransition {
    std::string from;  // a state, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // below 0: none
    int fromState = -1;      // filled by Resolve: a state, kFromAny, or -1 when missing
    int toState = -1;

    static constexpr int kFromAny = -2;
};

class AnimatorGraph : public Asset {
public:
    static constexpr std::string_view kAnyState = "Any";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultStateIndex() const;

    // Every name that points nowhere, every condition that does not fit its parameter.
    void Validate(FieldErrors& errors) const;
    // Turns the names of transitions and conditions into indices (done after loading; a graph
    // made in code is resolved by the first animator that plays it).
    void Resolve();
    bool IsResolved() const { return resolved_; }
    void OnLoaded() override { Resolve(); }

    static void RegisterType(TypeRegistry& registry);

private:
    bool resolved_ = false;
};

}  // namespace engine
