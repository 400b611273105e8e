// SlotPool: memory for many objects of one size, in slots that start on a cache line, carved in
// turn out of large blocks. Objects made one after another (the parts of one template) therefore
// lie side by side and never share a line with anything else, and freeing puts a slot on a free
// list in constant time. Blocks are taken with the global operator new and kept for the life
// of the process; a block of half a large page or more is whole large pages, asked to be backed
// by them. Safe to use from several threads. Under the address sanitizer each slot is a
// heap allocation of its own, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/Prefetch.h"

namespace engine {

class SlotPool {
public:
    // Every slot starts a line: enough for any type aligned to a line or less (not for more).
    static constexpr size_t kLine = kCacheLine;
    // The system's large page, where it has them (two megabytes on the machines we ship to).
    static constexpr size_t kLargePage = size_t(2) << 20;
    // Under the address sanitizer the pools give each object a heap allocation of its own.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kEachOnItsOwn = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kEachOnItsOwn = true;
#else
    static constexpr bool kEachOnItsOwn = false;
#endif
#else
    static constexpr bool kEachOnItsOwn = false;
#endif

    // A block of `bytes` from the global operator new, on a line, or when `large` on a large
    // page and asked to be backed by large pages (`bytes` is then whole large pages).
    static void* NewBlock(size_t bytes, bool large);

    // Slots of `slotSize` bytes (rounded up to whole lines), `slotsPerBlock` to a block.
    SlotPool(size_t slotSize, size_t slotsPerBlock);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // A slot for an object of `size` bytes (at most the slot size), aligned to a line.
    void* Allocate(size_t size);
    // Gives back a slot that Allocate handed out.
    void Free(void* slot) noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    const size_t slotSize_;
    const size_t slotsPerBlock_;
    std::mutex mutex_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;  // the unused rest of the newest block
    char* end_ = nullptr;
    std::vector<void*> blocks_;  // every block, as the global operator new gave it
};

}  // namespace engine
