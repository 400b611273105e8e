// HttpRequests: the world's list of HEAD requests in flight. At the end of every frame it
// completes, on the main thread, the operations of those whose worker has finished; with none
// in flight it does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/platform/HttpHead.h"

namespace engine {

class HttpRequests : public WorldModule {
public:
    explicit HttpRequests(World& world) : WorldModule(world) {}
    static HttpRequests& Current();

    void Watch(std::shared_ptr<HttpHead::Transfer> transfer) { inFlight_.push_back(std::move(transfer)); }
    size_t InFlight() const { return inFlight_.size(); }

    void OnEndOfFrame() override;

private:
    std::vector<std::shared_ptr<HttpHead::Transfer>> inFlight_;
};

}  // namespace engine
