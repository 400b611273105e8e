// AnimatorGraph: reading the graph's nested records from content, checking names, resolving
// them to indices.
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>
#include <set>

#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Reads the members of one JSON object into a record; unknown keys are errors, absent ones keep
// their defaults. The first error wins and names its member.
class MemberReader {
public:
    // Keeps references to the JSON, the context and the caller's error string, so a reader is
    // meant to live only for the one chained expression that builds it. A non-object leaves ok_
    // false, which turns every later Member call into a no-op and makes Done return false.
    MemberReader(const Json& j, ReadContext& ctx, std::string& error) : j_(j), ctx_(ctx), error_(error) {
        ok_ = j.is_object();
        if (!ok_) error_ = "expected an object";
    }

    template <class T>
    MemberReader& Member(const char* key, T& out, bool required = false) {
        // Recorded before any early return, so an optional key that is absent from the JSON still
        // appears in the list Done prints.
        known_.insert(key);
        if (!ok_) return *this;
        if (!j_.contains(key)) {
            if (required) Fail(std::string("\"") + key + "\" is missing");
            return *this;
        }
        std::string e;
        // The codec writes to its own string and this level puts its key in front, so an error
        // inside a nested record gains a key at each MemberReader it passes on the way out.
        if (!FieldCodec<T>::Read(j_[key], out, ctx_, e)) Fail(std::string(key) + ": " + e);
        return *this;
    }

    // Has to come last in the chain: known_ is complete only then, and a member read afterwards
    // would be rejected as unknown. For a state with the keys "name" and "lop" it fails with:
    // unknown key "lop" (keys: channels, loop, name, speed), sorted because known_ is a set.
    bool Done() {
        if (!ok_) return false;
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!known_.count(it.key())) {
                std::string list;
                for (const auto& k : known_) list += (list.empty() ? "" : ", ") + k;
                Fail("unknown key \"" + it.key() + "\" (keys: " + list + ")");
                break;
            }
        }
        return ok_;
    }

private:
    // error_ is written only here and in the constructor, so a successful read leaves the caller's
    // string as it was.
    void Fail(std::string message) {
        if (!ok_) return;
        ok_ = false;
        error_ = std::move(message);
    }

    const Json& j_;
    ReadContext& ctx_;
    std::string& error_;
    std::set<std::string> known_;
    bool ok_ = true;
};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

template <>
struct FieldCodec<AnimatorParameter> {
    static bool Read(const Json& j, AnimatorParameter& p, ReadContext& ctx, std::string& e) {
        return MemberReader(j, ctx, e)
            .Member("name", p.name, true)
            .Member("type", p.type, true)
            .Member("default", p.defaultValue)
            .Done();
    }
};

// Has to stay above the codec of AnimatorState, whose "channels" member is a list of these: a
// specialization must be declared before its first use. The same holds for conditions and
// transitions below.
template <>
struct FieldCodec<ClipChannel> {
    static bool Read(const Json& j, ClipChannel& c, ReadContext& ctx, std::string& e) {
        return MemberReader(j, ctx, e)
            .Member("target", c.target)
            .Member("property", c.property, true)
            .Member("from", c.from)
            .Member("to", c.to)
            .Member("duration", c.duration)
            .Member("ease", c.ease)
            .Member("yoyo", c.yoyo)
            .Done();
    }
};

template <>
struct FieldCodec<AnimatorState> {
    static bool Read(const Json& j, AnimatorState& s, ReadContext& ctx, std::string& e) {
        return MemberReader(j, ctx, e)
            .Member("name", s.name, true)
            .Member("loop", s.loop)
            .Member("speed", s.speed)
            .Member("channels", s.channels)
            .Done();
    }
};

template <>
struct FieldCodec<AnimatorCondition> {
    static bool Read(const Json& j, AnimatorCondition& c, ReadContext& ctx, std::string& e) {
        return MemberReader(j, ctx, e)
            .Member("parameter", c.parameter, true)
            .Member("mode", c.mode)
            .Member("threshold", c.threshold)
            .Done();
    }
};

template <>
struct FieldCodec<AnimatorTransition> {
    static bool Read(const Json& j, AnimatorTransition& t, ReadContext& ctx, std::string& e) {
        return MemberReader(j, ctx, e)
            .Member("from", t.from, true)
            .Member("to", t.to, true)
            .Member("conditions", t.conditions)
            .Member("exitTime", t.exitTime)
            .Done();
    }
};

// In clip seconds, with speed left out: channels of 0.3 and 1 give 1.
float AnimatorState::Length() const {
    float length = 0.0f;
    for (const ClipChannel& c : channels) length = std::max(length, c.duration);
    return length;
}

// Exact, case-sensitive match; with duplicate names the first one wins. The -1 for a missing name
// is what Validate tests for and what Resolve stores.
int AnimatorGraph::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorGraph::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorGraph::DefaultStateIndex() const {
    if (states.empty()) return -1;
    // A default state that is named but missing gives -1 from FindState, which max turns into 0,
    // the first state. So -1 comes back only when there are no states at all.
    return defaultState.empty() ? 0 : std::max(0, FindState(defaultState));
}

// Collects every problem instead of stopping at the first, and looks names up itself, so it does
// not depend on Resolve having run.
void AnimatorGraph::Validate(FieldErrors& errors) const {
    if (states.empty()) errors.Add("states", "a graph needs at least one state");
    std::set<std::string> seen;
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        const std::string item = "item " + std::to_string(i) + ": ";
        // "Any" is reserved because Resolve reads it in a transition's "from" as every state; a
        // state of that name could never be meant there.
        if (s.name.empty() || s.name == kAnyState)
            errors.Add("states", item + "a state needs a name other than " + Quote(kAnyState));
        else if (!seen.insert(s.name).second)
            errors.Add("states", item + "two states are named " + Quote(s.name));
        // Written as a negated comparison so that NaN is rejected too; the duration check below
        // does the same. A speed of 0 passes, a duration of 0 does not.
        if (!(s.speed >= 0.0f)) errors.Add("states", item + "speed must not be negative");
        for (size_t k = 0; k < s.channels.size(); ++k) {
            if (!(s.channels[k].duration > 0.0f))
                errors.Add("states",
                           item + "channel " + std::to_string(k) + ": duration must be more than 0");
        }
    }
    if (!defaultState.empty() && FindState(defaultState) < 0)
        errors.Add("defaultState", "names the missing state " + Quote(defaultState));

    // States and parameters are separate name spaces: a state and a trigger may both be called
    // "Attack".
    seen.clear();
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty())
            errors.Add("parameters", "item " + std::to_string(i) + ": a parameter needs a name");
        else if (!seen.insert(parameters[i].name).second)
            errors.Add("parameters", "item " + std::to_string(i) + ": two parameters are named " +
                                         Quote(parameters[i].name));
    }

    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string item = "item " + std::to_string(i) + ": ";
        if (t.from != kAnyState && FindState(t.from) < 0)
            errors.Add("transitions", item + "\"from\" names the missing state " + Quote(t.from));
        if (FindState(t.to) < 0)
            errors.Add("transitions", item + "\"to\" names the missing state " + Quote(t.to));
        if (t.conditions.empty() && t.exitTime < 0.0f)
            errors.Add("transitions",
                       item + "needs a condition or an exit time (it would be taken every frame)");
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) {
                errors.Add("transitions",
                           item + "a condition names the missing parameter " + Quote(c.parameter));
                // Without a parameter there is no type to compare with, and p, being -1, must not
                // be used as an index.
                continue;
            }
            const AnimatorParameterType type = parameters[static_cast<size_t>(p)].type;
            const bool onFloat = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
            // Both sides must agree: Greater on a Bool gives true against false and is reported,
            // as is If on a Float (false against true). The trigger check below is reached only
            // when the kinds fit.
            if (onFloat != (type == AnimatorParameterType::Float))
                errors.Add("transitions",
                           item + "the condition on " + Quote(c.parameter) +
                               (onFloat ? " compares a bool or trigger with a number"
                                        : " asks a float for If or IfNot (use Greater or Less)"));
            else if (type == AnimatorParameterType::Trigger && c.mode == ConditionMode::IfNot)
                errors.Add("transitions",
                           item + "a trigger can only be waited for with \"If\": " + Quote(c.parameter));
        }
    }
}

// Stores -1 for a name that matches nothing and reports no error; that is left to Validate.
// kFromAny is -2, so a missing "from" is not mistaken for "Any". The indices are positions in the
// vectors: after states or parameters are reordered or removed, this has to run again, since
// resolved_ stays true.
void AnimatorGraph::Resolve() {
    for (AnimatorTransition& t : transitions) {
        t.fromState = t.from == kAnyState ? AnimatorTransition::kFromAny : FindState(t.from);
        t.toState = FindState(t.to);
        for (AnimatorCondition& c : t.conditions) c.parameterIndex = FindParameter(c.parameter);
    }
    resolved_ = true;
}

// The strings are the asset's keys in content. The first three fields are lists of records, read
// with the codecs above.
void AnimatorGraph::RegisterType(TypeRegistry& r) {
    r.Asset<AnimatorGraph>("AnimatorGraph")
        .Field("parameters", &AnimatorGraph::parameters)
        .Field("states", &AnimatorGraph::states)
        .Field("transitions", &AnimatorGraph::transitions)
        .Field("defaultState", &AnimatorGraph::defaultState)
        .Validate([](const AnimatorGraph& g, FieldErrors& e) { g.Validate(e); });
}

}  // namespace engine
