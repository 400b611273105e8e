// PathCreator: building the Bezier path from content, sampling on demand, change events.
// Depends on: core (Log, Transform), data/TypeRegistry.
#include "engine/path/PathCreator.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Keeps two cached stages: the curve, built once from the anchors or handed in through
// SetBezierPath, and the samples that Path() cuts from it. Samples are redone on demand, when the
// stale flag is set or the object's placement differs from the one last sampled.
const BezierPath& PathCreator::Bezier() {
    if (!built_) {
        // Set before the anchor check, so too few anchors are logged once, not at each call.
        built_ = true;
        if (anchors_.size() < 2)
            Log::Error("PATH: " + std::to_string(anchors_.size()) +
                           " anchor(s) make no path; it answers a single point (give at least two)",
                       this);
        bezier_ = BezierPath(anchors_, closed_);
    }
    return bezier_;
}

const VertexPath& PathCreator::Path() {
    Bezier();
    const Mat4 placement = GetTransform().LocalToWorld();
    if (stale_ || placement != sampledFor_) {
        path_ = VertexPath(bezier_, placement, spacing_);
        sampledFor_ = placement;
        stale_ = false;
    }
    return path_;
}

void PathCreator::SetBezierPath(BezierPath path) {
    bezier_ = std::move(path);
    built_ = true;
    Changed();
}

void PathCreator::SetSpacing(float spacing) {
    // Zero, negative or NaN keeps the old spacing.
    spacing_ = spacing > 0.0f ? spacing : spacing_;
    stale_ = true;
}

void PathCreator::Changed() {
    // Marked before the event, because PathFollower calls Path() in its handler and would
    // re-anchor on the old samples.
    stale_ = true;
    OnPathUpdated.Raise();
}

void PathCreator::RegisterType(TypeRegistry& r) {
    r.Component<PathCreator>("PathCreator")
        .Field("anchors", &PathCreator::anchors_)
        .Field("closed", &PathCreator::closed_)
        .Field("spacing", &PathCreator::spacing_)
        .Validate([](const PathCreator& c, FieldErrors& e) {
            if (c.anchors_.size() < 2)
                e.Add("anchors",
                      "a path needs at least two anchors (found " + std::to_string(c.anchors_.size()) + ")");
            if (!(c.spacing_ >= 0.001f)) e.Add("spacing", "must be at least 0.001");
        });
}

}  // namespace engine
