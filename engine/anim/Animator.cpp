// Animator: parameters, transitions and the procedural pose of the current state.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// Rotations go into the same Vec4 as positions and scales, so one Channel::start field serves all
// three properties. The order is x, y, z, w, which AsRotation undoes.
Vec4 Packed(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Vec4 Packed(const Vec3& v) {
    return Vec4(v, 0.0f);
}
// The Quat constructor takes w first, while the packed form keeps it last.
Quat AsRotation(const Vec4& p) {
    return Quat(p.w, p.x, p.y, p.z);
}

// What a parameter call expects to find: bools also read triggers.
enum class Use { Bool, Trigger, Float };

// A trigger can stand in for a bool, but not the other way round: SetBool on a trigger is
// accepted, SetTrigger on a bool is refused.
bool Fits(Use use, AnimatorParameterType type) {
    switch (use) {
        case Use::Bool:
            return type != AnimatorParameterType::Float;
        case Use::Trigger:
            return type == AnimatorParameterType::Trigger;
        case Use::Float:
            return type == AnimatorParameterType::Float;
    }
    return false;
}

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Binding to a graph.

Animator::~Animator() {
    if (lineup_) lineup_->Leave(*this);
}

void Animator::OnCreate() {
    Bind();
}

// The lineup is looked up on the first bind and then kept. With no current World it stays null,
// and the pose is not written.
void Animator::TellLineup(const std::vector<Channel>& channels) {
    if (!lineup_) {
        World* world = World::Current();
        if (!world) return;
        lineup_ = &world->GetModule<AnimatorLineup>();
    }
    lineup_->Place(*this, channels);
}

// Binds at once, even for the graph already in use, so the animator restarts. Assigning the graph
// field directly rebinds at the next call that compares it with bound_, and only when the pointer
// differs.
void Animator::SetGraph(AssetRef<AnimatorGraph> newGraph) {
    graph = std::move(newGraph);
    Bind();
}

// Rebuilds all playing state from the graph: parameters return to their defaults and the
// children's present pose becomes the rest pose that clips build on. The channels of all states
// lie in one list, with firstChannel_ holding each state's start: states with 2 and 3 channels
// give starts 0 and 2 in a list of 5.
void Animator::Bind() {
    bound_ = graph.get();
    values_.clear();
    targets_.clear();
    firstChannel_.clear();
    state_ = -1;
    time_ = 0.0f;
    transitionsDue_ = true;
    std::vector<Channel> channels;
    if (!bound_) {
        TellLineup(channels);
        return;
    }
    if (!graph->IsResolved()) graph->Resolve();
    for (const AnimatorParameter& p : bound_->parameters) {
        // Bools and triggers are kept as exactly 0 or 1, so a default of 0.5 becomes 1; floats
        // keep their default unchanged.
        values_.push_back(p.type == AnimatorParameterType::Float ? p.defaultValue
                                                                 : (p.defaultValue != 0.0f ? 1.0f : 0.0f));
    }
    for (const AnimatorState& s : bound_->states) {
        firstChannel_.push_back(channels.size());
        for (const ClipChannel& c : s.channels) {
            Transform* t = GetTransform().Find(c.target);
            if (!t) {
                // An empty channel holds the place, so that channel k of a state still pairs with
                // s.channels[k] in WritePose.
                channels.push_back({});
                const std::string key = "child:" + c.target;
                // Bind does not clear reported_, so a missing child is reported once per animator,
                // however often it is bound.
                if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
                    reported_.push_back(key);
                    Log::Warning("ANIMATOR: state \"" + s.name + "\" moves the child \"" + c.target +
                                     "\", which this object does not have; that channel is skipped",
                                 this);
                }
                continue;
            }
            SceneObject* o = &t->GetSceneObject();
            auto it = std::find_if(targets_.begin(), targets_.end(),
                                   [o](const Target& x) { return x.object == o; });
            // An object moved by several channels or states gets one target, so Enter restores it
            // once and its rest pose is taken once.
            if (it == targets_.end()) {
                targets_.push_back(
                    {Ref<SceneObject>(o), t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
                // The push may have moved the vector's storage, so the old iterator cannot be
                // used.
                it = targets_.end() - 1;
            }
            Channel channel;
            channel.transform = t;
            channel.target = static_cast<int>(it - targets_.begin());
            channel.start = c.property == ClipProperty::Rotation ? Packed(it->rotation)
                            : c.property == ClipProperty::Scale  ? Packed(it->scale)
                                                                 : Packed(it->position);
            channels.push_back(channel);
        }
    }
    // The transforms found above are valid as of this count; CheckTargets looks again only once it
    // has changed.
    checkedAt_ = SceneObject::FreedCount();
    state_ = bound_->DefaultStateIndex();
    stateChannels_ = state_ >= 0 ? firstChannel_[static_cast<size_t>(state_)] : 0;
    // The channels are placed before Play, which names a range within them.
    TellLineup(channels);
    if (lineup_ && state_ >= 0)
        lineup_->Play(*this, stateChannels_, bound_->states[static_cast<size_t>(state_)].channels.size());
}

// ---------------------------------------------------------------------------------------------
// Parameters.

int Animator::Slot(std::string_view name, bool wantFloat, bool trigger) {
    // Slot turns a name into an index into values_, or -1 when the call must be ignored. It
    // rebinds first, so the index belongs to the current graph.
    if (bound_ != graph.get()) Bind();
    const Use use = wantFloat ? Use::Float : trigger ? Use::Trigger : Use::Bool;
    // The key holds only the parameter's name, so a second, different problem with the same name
    // is not logged.
    auto report = [&](const std::string& message) {
        const std::string key = "parameter:" + std::string(name);
        if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
        reported_.push_back(key);
        Log::Warning("ANIMATOR: " + message + "; the call is ignored", this);
    };
    if (!bound_) {
        report("no graph to hold the parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int i = bound_->FindParameter(name);
    if (i < 0) {
        report("the graph has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimatorParameterType type = bound_->parameters[static_cast<size_t>(i)].type;
    if (!Fits(use, type)) {
        report("\"" + std::string(name) + "\" is a " + KindName(type) + " parameter");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Slot(name, false, false); i >= 0) {
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
        transitionsDue_ = true;
    }
}
// Reading a trigger here does not use it up. A refused name reads as false.
bool Animator::GetBool(std::string_view name) {
    const int i = Slot(name, false, false);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
// The trigger stays set until a transition with a condition on it is taken, ResetTrigger is called
// or the graph is bound again.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Slot(name, false, true); i >= 0) {
        values_[static_cast<size_t>(i)] = 1.0f;
        transitionsDue_ = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Slot(name, false, true); i >= 0) {
        values_[static_cast<size_t>(i)] = 0.0f;
        transitionsDue_ = true;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Slot(name, true, false); i >= 0) {
        values_[static_cast<size_t>(i)] = value;
        transitionsDue_ = true;
    }
}
float Animator::GetFloat(std::string_view name) {
    const int i = Slot(name, true, false);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

const std::string& Animator::CurrentStateName() {
    static const std::string none;
    if (bound_ != graph.get()) Bind();
    return bound_ && state_ >= 0 ? bound_->states[static_cast<size_t>(state_)].name : none;
}

// The result is not wrapped for looping states: 5 seconds into a 2 second loop gives 2.5, so an
// exit time above 1 waits for later rounds. A state without length counts as finished.
float Animator::NormalizedTime() const {
    if (!bound_ || state_ < 0) return 0.0f;
    const float length = bound_->states[static_cast<size_t>(state_)].Length();
    return length > 0.0f ? time_ / length : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Playing.

void Animator::Update() {
    if (lineup_) lineup_->LookAhead(lineupIndex_);
    Advance(Time::DeltaTime());
}

// Time moves first, then at most one transition is taken, then the pose is written, so a newly
// entered state shows its start in the same frame.
void Animator::Advance(float seconds) {
    if (bound_ != graph.get()) Bind();
    if (!bound_ || state_ < 0) return;
    time_ += seconds * bound_->states[static_cast<size_t>(state_)].speed;
    // Every transition failed when they were last tried; with the same parameters and state
    // only an exit time can have changed that.
    const bool timedOnly = !transitionsDue_;
    // Cleared before the attempt, because Enter sets it again: after a transition, the next call
    // must try the new state's untimed transitions too.
    transitionsDue_ = false;
    // Transitions from any state come before the current state's own.
    if (!TryTransitions(true, timedOnly)) TryTransitions(false, timedOnly);
    WritePose();
}

// A condition without a parameter never holds, not even IfNot, so its transition is never taken.
bool Animator::Holds(const AnimatorCondition& c) const {
    if (c.parameterIndex < 0) return false;
    const float v = values_[static_cast<size_t>(c.parameterIndex)];
    switch (c.mode) {
        case ConditionMode::If:
            return v != 0.0f;
        case ConditionMode::IfNot:
            return v == 0.0f;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
    }
    return false;
}

// The first transition in graph order that passes every test wins. One with neither exit time nor
// conditions passes at once, since all_of is true for an empty list.
bool Animator::TryTransitions(bool fromAny, bool timedOnly) {
    for (const AnimatorTransition& t : bound_->transitions) {
        // A negative exit time means the transition does not wait for one, so timedOnly skips it.
        if (t.toState < 0 || (timedOnly && t.exitTime < 0.0f)) continue;
        if (t.fromState != (fromAny ? AnimatorTransition::kFromAny : state_)) continue;
        if (fromAny && t.toState == state_) continue;  // "Any" does not restart the state it is in
        if (t.exitTime >= 0.0f && NormalizedTime() < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // The transition uses up the triggers it waited for.
        for (const AnimatorCondition& c : t.conditions) {
            // The index needs no check here: Holds has already refused negative ones. Bools and
            // floats keep their values.
            if (bound_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
                AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameterIndex)] = 0.0f;
        }
        Enter(t.toState);
        return true;
    }
    return false;
}

// Every target goes back to its rest pose, not just those the new state moves; otherwise a child
// moved only by the old state would stay where that state left it.
void Animator::Enter(int state) {
    for (const Target& t : targets_) {
        if (SceneObject* o = t.object.Get()) {
            Transform& tr = o->GetTransform();
            tr.SetLocalPosition(t.position);
            tr.SetLocalRotation(t.rotation);
            tr.SetLocalScale(t.scale);
        }
    }
    state_ = state;
    stateChannels_ = firstChannel_[static_cast<size_t>(state)];
    time_ = 0.0f;
    transitionsDue_ = true;
    if (lineup_)
        lineup_->Play(*this, stateChannels_, bound_->states[static_cast<size_t>(state)].channels.size());
}

// Channels keep plain transform pointers, which dangle once their object is freed. Any freed
// object changes the count and causes one pass over the channels of all states; otherwise this is
// a single comparison. WritePose skips the channels left null.
void Animator::CheckTargets() {
    const uint64_t freed = SceneObject::FreedCount();
    if (checkedAt_ == freed) return;
    checkedAt_ = freed;
    Channel* channels = Channels();
    const size_t count = lineup_ ? lineup_->ChannelCount(*this) : 0;
    for (size_t k = 0; k < count; ++k) {
        Channel& c = channels[k];
        SceneObject* o = c.target >= 0 ? targets_[static_cast<size_t>(c.target)].object.Get() : nullptr;
        c.transform = o ? &o->GetTransform() : nullptr;
    }
}

void Animator::WritePose() {
    CheckTargets();
    const AnimatorState& s = bound_->states[static_cast<size_t>(state_)];
    const float length = s.Length();
    // At 5 seconds into a 2 second state, a loop plays at 1 and a state without loop holds its end
    // at 2.
    const float at = length <= 0.0f ? 0.0f : (s.loop ? Repeat(time_, length) : std::min(time_, length));
    if (!lineup_) return;
    Channel* channels = Channels() + stateChannels_;
    // The children live elsewhere in memory: ask for all of them before the first is written.
    for (size_t k = 0; k < s.channels.size(); ++k) PrefetchForWrite(channels[k].transform);
    for (size_t k = 0; k < s.channels.size(); ++k) {
        Channel& channel = channels[k];
        Transform* tr = channel.transform;
        if (!tr) continue;
        const ClipChannel& c = s.channels[k];
        // Each channel has its own duration: one lasting 1 second stays at its end value while a
        // longer state plays on.
        float u = Clamp01(at / c.duration);
        // Progress goes up and back: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
        if (c.yoyo) u = u < 0.5f ? 2.0f * u : 2.0f - 2.0f * u;
        // The same progress gives the same value: when the transform still holds it, writing
        // again would change nothing (and would stamp the transform as moved). That is rare
        // (a clip that has ended), so the value is worked out again rather than kept.
        const bool again = u == channel.progress;
        // Equal progress alone does not prove that the child still holds the value, since Enter or
        // other code may have moved it; each case below therefore compares with the transform too.
        channel.progress = u;
        const Vec3 v = Lerp(c.from, c.to, Evaluate(c.ease, u));
        switch (c.property) {
            case ClipProperty::Position: {
                const Vec3 p = Vec3(channel.start) + v;
                if (!again || p != tr->LocalPosition()) tr->SetLocalPosition(p);
                break;
            }
            case ClipProperty::Rotation: {
                // The clip's rotation is on the right, so it turns the child about its own axes as
                // they stand in the rest pose.
                const Quat r = AsRotation(channel.start) * EulerToQuat(v);
                // What SetLocalRotation would keep of it.
                if (!again || glm::normalize(r) != tr->LocalRotation()) tr->SetLocalRotation(r);
                break;
            }
            case ClipProperty::Scale: {
                // Scale is added to the rest scale, not multiplied: a rest scale of 2 and a clip
                // value of 0.5 give 2.5.
                const Vec3 p = Vec3(channel.start) + v;
                if (!again || p != tr->LocalScale()) tr->SetLocalScale(p);
                break;
            }
        }
    }
}

// Content sets only the graph; parameter values and the playing state come from Bind.
void Animator::RegisterType(TypeRegistry& r) {
    r.Component<Animator>("Animator").Field("graph", &Animator::graph);
}

}  // namespace engine
