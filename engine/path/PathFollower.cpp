// PathFollower: the walk along the path and re-anchoring on path changes.
// Depends on: core (Time, Transform), data/TypeRegistry, PathCreator.
#include "engine/path/PathFollower.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathCreator.h"

namespace engine {

void PathFollower::Update() {
    // The path may be assigned or swapped at any time: keep the subscription on the current one.
    if (!(listeningTo_ == pathCreator)) {
        if (listeningTo_) listeningTo_->OnPathUpdated.Remove(this, &PathFollower::OnPathChanged);
        if (pathCreator) pathCreator->OnPathUpdated.Add(this, &PathFollower::OnPathChanged);
        listeningTo_ = pathCreator;
    }
    if (!pathCreator) return;
    distanceTravelled += speed * Time::DeltaTime();
    Follow();
}

void PathFollower::OnDestroy() {
    if (listeningTo_) listeningTo_->OnPathUpdated.Remove(this, &PathFollower::OnPathChanged);
}

void PathFollower::Follow() {
    const VertexPath& path = pathCreator->Path();
    Transform& t = GetTransform();
    t.SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    if (alignRotation) t.SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void PathFollower::OnPathChanged() {
    if (!pathCreator) return;
    distanceTravelled = pathCreator->Path().GetClosestDistanceAlongPath(GetTransform().Position());
}

void PathFollower::RegisterType(TypeRegistry& r) {
    r.Component<PathFollower>("PathFollower")
        .Field("pathCreator", &PathFollower::pathCreator)
        .Field("speed", &PathFollower::speed)
        .Field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
        .Field("distanceTravelled", &PathFollower::distanceTravelled)
        .Field("alignRotation", &PathFollower::alignRotation);
}

}  // namespace engine
