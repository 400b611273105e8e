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
};

}  // namespace engine
