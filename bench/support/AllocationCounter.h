// AllocationCounter: counts calls of the global operator new, so that benchmarks can show that a
// steady frame allocates nothing.
#pragma once

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
// The same plus Bullet's own allocations, which go through its hooks (malloc by default) and
// which operator new does not see: every heap allocation of a frame with physics.
uint64_t AllocationCountWithPhysics();
}  // namespace bench
