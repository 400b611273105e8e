// LevelPath: the component that owns a path in a level. In content it is a list of anchors
// (automatic controls), placed by the object's transform:
//   { "type": "LevelPath", "anchors": [[0, 0, 0], [0, 0, 10], [5, 0, 15]], "closed": false, "spacing": 0.2
//   }
// Path() is the sampled path in world space; it is sampled again when the Bezier path is
// replaced or edited (which raises OnPathUpdated) and when the object has moved since (which
// does not: only the shape's owner decides that the path changed).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/path/PathCurve.h"
#include "engine/path/SampledPath.h"

namespace engine {

class TypeRegistry;

class LevelPath : public Component {
public:
    // Content bounds: how far an anchor may lie from the object, how long a path may be, and how
    // many points its spacing may cut it into. A level's path is a few hundred metres.
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr float kMaxLength = 10000.0f;
    static constexpr size_t kMaxSamples = 100000;

    // Raised after the path was replaced or edited, so that followers can re-anchor.
    Event<> OnPathUpdated;

    // The Bezier path (made from the content anchors on first use) and its sampled form.
    const PathCurve& Bezier();
    const SampledPath& Path();

    void SetCurve(PathCurve path);
    // Edits the Bezier path in place:  creator.EditCurve([](PathCurve& p) { p.MoveAnchor(1, {0, 0, 5});
    // });
    template <class F>
    void EditCurve(F&& edit) {
        Bezier();
        edit(bezier_);
        Changed();
    }

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);

    static void RegisterType(TypeRegistry& registry);

private:
    void Changed();

    // Content fields; after the first use the Bezier path is what counts.
    std::vector<Vec3> anchors_;
    bool closed_ = false;
    float spacing_ = 0.2f;

    PathCurve bezier_;
    bool built_ = false;
    SampledPath path_;
    Mat4 sampledFor_{0.0f};  // the placement `path_` was sampled with
    bool stale_ = true;
    bool warnedWide_ = false;  // the path as placed was too long for its spacing (said once)
};

}  // namespace engine
