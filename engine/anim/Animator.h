// Animator: plays an AnimatorGraph on its object's children, steered by parameters.
//   { "type": "Animator", "graph": "graphs/robot.json" }
// - Bool, trigger and float parameters, named by the graph. A trigger stays set until a
//   transition that waits for it is taken, or until ResetTrigger. GetBool reads triggers too.
// - The animator advances in its Update (scaled time): the clip moves on, then at most one
//   transition is taken, then the pose of the current state is written. Entering a state puts
//   every child the graph moves back to its starting pose first.
// - A disabled animator stands still, and keeps its parameters: a trigger set meanwhile is
//   taken after it is enabled again.
// - A parameter the graph does not have is reported once per name and otherwise ignored; a
//   channel whose child does not exist is reported once and skipped.
// - The channels live in the world's AnimatorLineup, in creation order with everyone else's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorLineup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeRegistry;

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    AssetRef<AnimatorGraph> graph;

    // Plays another graph from its default state with its default parameters.
    void SetGraph(AssetRef<AnimatorGraph> newGraph);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);

    // The state playing now ("" without a graph), and how far into its clip (seconds, and as a
    // share of the clip's length: 1 and more once a clip that does not loop has ended).
    const std::string& CurrentStateName();
    bool IsInState(std::string_view name) { return CurrentStateName() == name; }
    float StateTime() const { return time_; }
    float NormalizedTime() const;

    void OnCreate() override;
    void Update() override;
    // Advances by `seconds` (what Update does with the frame's scaled delta).
    void Advance(float seconds);

    static void RegisterType(TypeRegistry& registry);

private:
    friend class AnimatorLineup;

    // A child transform the graph moves, with the pose it had when the animator started.
    struct Target {
        Ref<SceneObject> object;
        Vec3 position{0.0f};
        Quat rotation = IdentityQuat();
        Vec3 scale{1.0f};
    };
    using Channel = AnimatorChannel;

    void Bind();
    // Refreshes the channels' transforms when any scene object has been freed since last time.
    void CheckTargets();
    // The parameter's slot, or -1 (reported once) when the graph has none of that name and type.
    int Slot(std::string_view name, bool wantFloat, bool settingTrigger);
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions(bool fromAny, bool timedOnly);
    void Enter(int state);
    void WritePose();
    // Hands the channels to the lineup (joining it on the first call).
    void TellLineup(const std::vector<Channel>& channels);
    // The channels of every state (none without a lineup).
    Channel* Channels() { return lineup_ ? lineup_->Channels(*this) : nullptr; }

    // What a frame reads comes first, right after the component's own fields.
    const AnimatorGraph* bound_ = nullptr;
    int state_ = -1;
    float time_ = 0.0f;
    uint64_t checkedAt_ = 0;    // SceneObject::FreedCount() when the channels were last checked
    size_t stateChannels_ = 0;  // where the current state's channels start
    // Of the world the animator was bound in: it keeps the channels of every state, in order.
    AnimatorLineup* lineup_ = nullptr;
    uint32_t lineupIndex_ = AnimatorLineup::kNone;
    // Parameters or the state changed since the transitions were last tried: until then only
    // those with an exit time can newly hold.
    bool transitionsDue_ = true;
    std::vector<float> values_;  // one per graph parameter; bools and triggers are 0 or 1
    std::vector<Target> targets_;
    std::vector<size_t> firstChannel_;  // per state: where its channels start
    std::vector<std::string> reported_;
};

}  // namespace engine
