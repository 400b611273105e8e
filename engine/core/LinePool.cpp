// LinePool: line-rounded slots of many sizes out of large-page blocks, a free list per size.
#include "engine/core/LinePool.h"

#include <new>

#include "engine/core/SlotPool.h"

namespace engine {

namespace {
constexpr size_t kLine = SlotPool::kLine;
constexpr size_t kBlock = SlotPool::kLargePage;

size_t Lines(size_t size) {
    return size == 0 ? 1 : (size + kLine - 1) / kLine;
}
}  // namespace

void* LinePool::Allocate(size_t size) {
    const size_t lines = Lines(size);
    if (SlotPool::kEachOnItsOwn || lines > kLargest)
        return ::operator new(lines* kLine, std::align_val_t(kLine));
    std::lock_guard<std::mutex> lock(mutex_);
    if (FreeSlot* slot = free_[lines]) {
        free_[lines] = slot->next;
        return slot;
    }
    const size_t bytes = lines * kLine;
    if (static_cast<size_t>(end_ - next_) < bytes) {
        // The rest of the old block goes to the free list of its size: nothing is lost.
        if (const size_t rest = static_cast<size_t>(end_ - next_) / kLine; rest > 0) {
            auto* f = reinterpret_cast<FreeSlot*>(next_);
            f->next = free_[rest];
            free_[rest] = f;
        }
        blocks_.reserve(blocks_.size() + 1);
        void* block = SlotPool::NewBlock(kBlock, true);
        blocks_.push_back(block);
        next_ = static_cast<char*>(block);
        end_ = next_ + kBlock;
    }
    void* slot = next_;
    next_ += bytes;
    return slot;
}

void LinePool::Free(void* object, size_t size) noexcept {
    if (!object) return;
    const size_t lines = Lines(size);
    if (SlotPool::kEachOnItsOwn || lines > kLargest)
        return ::operator delete(object, std::align_val_t(kLine));
    std::lock_guard<std::mutex> lock(mutex_);
    auto* f = static_cast<FreeSlot*>(object);
    f->next = free_[lines];
    free_[lines] = f;
}

}  // namespace engine
