// FieldCodec: readers of the value kinds that are not header-only.
#include "engine/data/FieldCodec.h"

#include <limits>

namespace engine {

// Turns JSON lists into engine values, with ReadNumbers as the shared base: it checks the list and
// its length, then each item, and stops at the first bad one. Items before that one are already in
// `dst`, so Color, Quat and the curve read into locals and assign `out` only on success. An item
// is tested as a double before it is narrowed to float. Templates take another path and load
// through the context.
bool ReadNumbers(const Json& j, float* dst, size_t minCount, size_t maxCount, std::string& error) {
    auto expected = [&] {
        return minCount == maxCount
                   ? std::to_string(minCount) + " numbers"
                   : std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
    };
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        error = "expected a list of " + expected();
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            error = "expected a list of " + expected() + "; item " + std::to_string(i) + " is not a number";
            return false;
        }
        if (!std::isfinite(j[i].get<double>()) ||
            std::fabs(j[i].get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            error = "expected a list of " + expected() + "; item " + std::to_string(i) +
                    " is out of range (a float holds up to about 3.4e38)";
            return false;
        }
        dst[i] = j[i].get<float>();
    }
    return true;
}

bool ReadEuler(const Json& j, Vec3& out, std::string& error) {
    if (ReadNumbers(j, &out.x, 3, 3, error)) return true;
    const std::string range = "is out of range";
    size_t item = error.find("; item ");
    // Rewords the failure but keeps the tail for a range error: with 1e39 as item 1 the text ends
    // in "; item 1 is out of range (...)", while a wrong length or a non-number leaves just the
    // expected form.
    error = "expected Euler angles in degrees [x, y, z]" +
            (error.find(range) != std::string::npos ? error.substr(item) : std::string());
    return false;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext&, std::string& e) {
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, c, 3, 4, e)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FieldCodec<Quat>::Read(const Json& j, Quat& out, ReadContext&, std::string& e) {
    Vec3 euler;
    if (!ReadEuler(j, euler, e)) return false;
    out = EulerToQuat(euler);
    return true;
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext&, std::string& e) {
    if (!j.is_array() || j.empty()) {
        e = "expected a list of keys [time, value, in tangent, out tangent]";
        return false;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        float k[4] = {0, 0, 0, 0};
        if (!ReadNumbers(j[i], k, 2, 4, e)) {
            e = "key " + std::to_string(i) +
                ": expected [time, value] or [time, value, in tangent, out tangent]";
            return false;
        }
        // Equal times pass; only a step back in time is refused.
        if (!keys.empty() && k[0] < keys.back().time) {
            e = "key " + std::to_string(i) + ": keys must be in time order";
            return false;
        }
        // A missing out tangent copies the in tangent: [0, 1, 2] gets 2 for both, and [0, 1] gets
        // 0 for both.
        keys.push_back({k[0], k[1], k[2], j[i].size() >= 4 ? k[3] : k[2]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

bool FieldCodec<std::shared_ptr<const ObjectTemplate>>::Read(const Json& j,
                                                             std::shared_ptr<const ObjectTemplate>& out,
                                                             ReadContext& ctx, std::string& error) {
    if (j.is_null()) return (out.reset(), true);
    if (!j.is_string()) return (error = "expected the content path of a template, or null", false);
    out = ctx.LoadTemplate(j.get_ref<const std::string&>(), error);
    // A null result means failure here, since a JSON null has already returned true above.
    return out != nullptr;
}

}  // namespace engine
