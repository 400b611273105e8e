// AllocationCounter: a replaced global operator new that counts.
#include "support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counts heap requests in two relaxed atomics, one raised by the replaced operator new and one by
// the hook given to Bullet. Both routes take memory from malloc and return it with free. The
// counts go only up, so a caller reads them before and after its work and subtracts.
std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_bulletAllocations{0};

void* CountedAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}
// The bool exists only to run the lambda, which installs the hooks during static initialization.
const bool g_countingBullet = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
}();
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
uint64_t AllocationCountWithPhysics() {
    return AllocationCount() + g_bulletAllocations.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for 1
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
