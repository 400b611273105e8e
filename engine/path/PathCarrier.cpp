// PathCarrier: the walk along the path and re-anchoring on path changes.
#include "engine/path/PathCarrier.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/LevelPath.h"

namespace engine {

void PathCarrier::Update() {
    // The path may be assigned or swapped at any time: keep the subscription on the current one.
    if (!(listeningTo_ == levelPath)) {
        // Unsubscribes through the old reference, so this has to happen before listeningTo_ is
        // overwritten.
        if (listeningTo_) listeningTo_->OnPathUpdated.Remove(this, &PathCarrier::OnPathChanged);
        if (levelPath) levelPath->OnPathUpdated.Add(this, &PathCarrier::OnPathChanged);
        listeningTo_ = levelPath;
    }
    if (!levelPath) return;
    // The distance is not wrapped or clamped here; the end-of-path mode is applied at each lookup.
    // At speed 5, a 0.02 s frame adds 0.1.
    distanceTravelled += speed * Time::DeltaTime();
    Follow();
}

void PathCarrier::OnRemove() {
    // Uses listeningTo_, not levelPath, which may have been reassigned since the last Update.
    if (listeningTo_) listeningTo_->OnPathUpdated.Remove(this, &PathCarrier::OnPathChanged);
}

void PathCarrier::Follow() {
    // Fetched anew each frame, so a path whose object moves carries the follower with it.
    const SampledPath& path = levelPath->Path();
    Transform& t = GetTransform();
    t.SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    if (alignRotation) t.SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void PathCarrier::OnPathChanged() {
    if (!levelPath) return;
    // Runs inside the path's event and changes only the distance; the object itself is placed by
    // the next Update.
    distanceTravelled = levelPath->Path().GetClosestDistanceAlongPath(GetTransform().Position());
}

void PathCarrier::RegisterType(TypeRegistry& r) {
    r.Component<PathCarrier>("PathCarrier")
        .Field("levelPath", &PathCarrier::levelPath)
        .Field("speed", &PathCarrier::speed)
        .Field("endOfPathInstruction", &PathCarrier::endOfPathInstruction)
        .Field("distanceTravelled", &PathCarrier::distanceTravelled)
        .Field("alignRotation", &PathCarrier::alignRotation);
}

}  // namespace engine
