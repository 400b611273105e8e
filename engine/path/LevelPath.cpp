// LevelPath: building the Bezier path from content, sampling on demand (shared by the
// creators of one path), change events.
#include "engine/path/LevelPath.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Seven significant digits without trailing zeros, so 0.2 prints as 0.2 where std::to_string would
// give 0.200000.
std::string Number(float v) {
    std::ostringstream o;
    o << std::setprecision(7) << v;
    return o.str();
}

// Far anchors, an overlong path or too fine a spacing would make a sampled path no level needs
// (or that no memory holds).
void CheckBounds(const std::vector<Vec3>& anchors, bool closed, float spacing, FieldErrors& e) {
    for (size_t i = 0; i < anchors.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            const float v = anchors[i][axis];
            // Written as "within bounds, go on" so that a NaN, which fails every comparison, falls
            // through and is reported too.
            if (std::fabs(v) <= LevelPath::kMaxCoordinate) continue;
            e.Add("anchors", "anchor " + std::to_string(i) + " lies too far out (" + "xyz"[axis] + " = " +
                                 Number(v) + "; coordinates stay within " +
                                 Number(LevelPath::kMaxCoordinate) + " of the object)");
            // One bad coordinate is enough: returning here also keeps a curve from being built out
            // of extreme or NaN anchors.
            return;
        }
    }
    // Measured on the anchors as written, before the object's transform; a scale on the object
    // only shows up later, in Path().
    const float length = PathCurve(anchors, closed).ControlLength();
    if (length > LevelPath::kMaxLength) {
        e.Add("anchors", "the path is about " + std::to_string(static_cast<long long>(length)) +
                             " m long; a path is at most " + Number(LevelPath::kMaxLength) + " m");
        return;
    }
    // A spacing under 0.001 gets its own error from the validator, and skipping it here avoids
    // dividing by zero. Example: 9000 m at 0.05 gives 180000 points, over the limit of 100000,
    // while 0.2 gives 45000 and passes.
    if (spacing >= 0.001f && length / spacing > static_cast<float>(LevelPath::kMaxSamples))
        e.Add("spacing", "a spacing of " + Number(spacing) + " over about " +
                             std::to_string(static_cast<long long>(length)) + " m makes " +
                             std::to_string(static_cast<long long>(length / spacing)) + " points; at most " +
                             std::to_string(LevelPath::kMaxSamples) + " (give a larger spacing)");
}

}  // namespace

const PathCurve& LevelPath::Bezier() {
    // built_ is set on the first call, so the error is logged once and later calls keep edits made
    // to bezier_ instead of rebuilding it from the anchors.
    if (!built_) {
        built_ = true;
        if (anchors_.size() < 2)
            Log::Error("PATH: " + std::to_string(anchors_.size()) +
                           " anchor(s) make no path; it answers a single point (give at least two)",
                       this);
        bezier_ = PathCurve(anchors_, closed_);
    }
    return bezier_;
}

namespace {

// The last few paths sampled, by everything their sampling depends on: a level's path is
// sampled once, not again each time the level is played.
class SampledPaths {
public:
    // A copy, taken while the list is held: the entry may be dropped by the next call.
    SampledPath Get(const PathCurve& bezier, const Mat4& placement, float spacing) {
        // Held through the sampling as well, so a second caller asking for the same path waits and
        // then finds the finished entry.
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            // Every input must match exactly; the point list, the longest comparison, comes last.
            if (e.spacing == spacing && e.placement == placement && e.closed == bezier.IsClosed() &&
                e.points == bezier.Points()) {
                // Moves the hit to the front and shifts those before it back by one: with A, B, C,
                // D and a hit on C the order becomes C, A, B, D. After this `e` refers to another
                // entry, so the result is taken from front().
                std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                            entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return entries_.front().path;
            }
        }
        // The last entry is the least recently used; dropping it first keeps the list at kKept
        // entries.
        if (entries_.size() == kKept) entries_.pop_back();
        entries_.insert(entries_.begin(), Entry{bezier.Points(), bezier.IsClosed(), placement, spacing,
                                                SampledPath(bezier, placement, spacing)});
        return entries_.front().path;
    }

private:
    static constexpr size_t kKept = 4;
    struct Entry {
        std::vector<Vec3> points;
        bool closed;
        Mat4 placement;
        float spacing;
        SampledPath path;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;  // the most recently used first
};

SampledPaths& Sampled() {
    static SampledPaths paths;
    return paths;
}

}  // namespace

const SampledPath& LevelPath::Path() {
    // Called for its effect: bezier_ must be built before it is sampled below.
    Bezier();
    const Mat4 placement = GetTransform().LocalToWorld();
    // Comparing the placement on each call is how a moved object is noticed, as moving raises no
    // event. The returned reference is to path_, which a later call may overwrite.
    if (stale_ || placement != sampledFor_) {
        path_ = Sampled().Get(bezier_, placement, spacing_);
        sampledFor_ = placement;
        stale_ = false;
        // The 0.1 % margin lets rounding pass: for a spacing of 0.2 only a result above 0.2002 is
        // reported.
        if (path_.Spacing() > spacing_ * 1.001f && !warnedWide_) {
            warnedWide_ = true;
            Log::Error("PATH: the path as placed is too long to sample every " + Number(spacing_) +
                           " (at most " + std::to_string(SampledPath::kMaxPoints) +
                           " points); it is sampled every " + Number(path_.Spacing()),
                       this);
        }
    }
    return path_;
}

void LevelPath::SetCurve(PathCurve path) {
    bezier_ = std::move(path);
    // Keeps Bezier() from replacing this curve with one made from the content anchors.
    built_ = true;
    Changed();
}

void LevelPath::SetSpacing(float spacing) {
    // Zero, negative and NaN values leave the spacing as it was. No event is raised, since the
    // shape stays the same.
    spacing_ = spacing > 0.0f ? spacing : spacing_;
    stale_ = true;
}

void LevelPath::Changed() {
    // Must come before the event: listeners may call Path() while it is raised and need the new
    // shape.
    stale_ = true;
    OnPathUpdated.Raise();
}

void LevelPath::RegisterType(TypeRegistry& r) {
    r.Component<LevelPath>("LevelPath")
        .Field("anchors", &LevelPath::anchors_)
        .Field("closed", &LevelPath::closed_)
        .Field("spacing", &LevelPath::spacing_)
        .Validate([](const LevelPath& c, FieldErrors& e) {
            if (c.anchors_.size() < 2)
                e.Add("anchors",
                      "a path needs at least two anchors (found " + std::to_string(c.anchors_.size()) + ")");
            // The negated test also rejects NaN.
            if (!(c.spacing_ >= 0.001f)) e.Add("spacing", "must be at least 0.001");
            if (c.anchors_.size() >= 2) CheckBounds(c.anchors_, c.closed_, c.spacing_, e);
        });
}

}  // namespace engine
