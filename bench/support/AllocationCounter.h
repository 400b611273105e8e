// AllocationCounter: counts calls of the global operator new, so that benchmarks can show that a
// steady frame allocates nothing.
#pragma once

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
