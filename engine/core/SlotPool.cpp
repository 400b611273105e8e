// SlotPool: line-aligned slots out of large blocks, with a free list.
#include "engine/core/SlotPool.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

void* SlotPool::NewBlock(size_t bytes, bool large) {
    void* block = ::operator new(bytes, std::align_val_t(large ? kLargePage : kLine));
#if defined(__linux__)
    if (large) madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

SlotPool::SlotPool(size_t slotSize, size_t slotsPerBlock)
    : slotSize_((slotSize + kLine - 1) / kLine * kLine),
      slotsPerBlock_(slotsPerBlock > 0 ? slotsPerBlock : 1) {}

void* SlotPool::Allocate(size_t size) {
    if (size > slotSize_) throw std::bad_alloc();
    if constexpr (kEachOnItsOwn) return ::operator new(slotSize_, std::align_val_t(kLine));
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_) {
        FreeSlot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    if (next_ == end_) {
        // A block of half a large page or more is made of whole large pages and asks the
        // system to back it with them: a frame that touches a few lines of thousands of objects
        // then needs one address translation per two megabytes instead of one per page.
        const size_t bytes = slotSize_ * slotsPerBlock_;
        const bool large = bytes >= kLargePage / 2;
        const size_t reserved = large ? (bytes + kLargePage - 1) / kLargePage * kLargePage : bytes;
        blocks_.reserve(blocks_.size() + 1);
        void* block = NewBlock(reserved, large);
        blocks_.push_back(block);
        next_ = static_cast<char*>(block);
        end_ = next_ + slotSize_ * slotsPerBlock_;
    }
    void* slot = next_;
    next_ += slotSize_;
    return slot;
}

void SlotPool::Free(void* slot) noexcept {
    if (!slot) return;
    if constexpr (kEachOnItsOwn) return ::operator delete(slot, std::align_val_t(kLine));
    std::lock_guard<std::mutex> lock(mutex_);
    FreeSlot* f = static_cast<FreeSlot*>(slot);
    f->next = free_;
    free_ = f;
}

}  // namespace engine
