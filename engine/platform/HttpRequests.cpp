// HttpRequests: handing finished requests to the main thread.
#include "engine/platform/HttpRequests.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// At the end of each frame, gives every watched transfer a chance to deliver and drops those that
// did; Current needs a running world, since it dereferences it unchecked.
HttpRequests& HttpRequests::Current() {
    return World::Current()->GetModule<HttpRequests>();
}

void HttpRequests::OnEndOfFrame() {
    if (inFlight_.empty()) return;
    const uint64_t frame = world_.FrameCount();
    inFlight_.erase(
        std::remove_if(inFlight_.begin(), inFlight_.end(),
                       [frame](const std::shared_ptr<HttpHead::Transfer>& t) { return t->Deliver(frame); }),
        inFlight_.end());
}

}  // namespace engine
