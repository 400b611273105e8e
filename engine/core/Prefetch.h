// Prefetch: the cache line that hot data is laid out by, and asking for lines ahead of their use.
// A prefetch is only a hint: it never faults, whatever the address, and where the compiler has
// no prefetch builtin it compiles to nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// What layouts and prefetches assume of the machines we ship to (x86-64 and 64-bit ARM cores).
inline constexpr size_t kCacheLine = 64;

// Whether the `bytes` at `offset` in an object that starts on a line lie within its lines
// `first` to `first + count - 1` (for the static_asserts that pin layouts).
constexpr bool WithinLines(size_t offset, size_t bytes, size_t first, size_t count = 1) {
    return offset >= first * kCacheLine && offset + bytes <= (first + count) * kCacheLine;
}
// How many lines the first `bytes` of an object that starts on a line take.
constexpr size_t LinesOf(size_t bytes) {
    return (bytes + kCacheLine - 1) / kCacheLine;
}

#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define SPELLPATH_HAS_PREFETCH 1
#endif
#elif defined(__GNUC__)
#define SPELLPATH_HAS_PREFETCH 1
#endif

// Sets going the load of the line that holds `address`, to be read.
inline void Prefetch(const void* address) {
#if defined(SPELLPATH_HAS_PREFETCH)
    __builtin_prefetch(address, 0);
#else
    (void)address;
#endif
}

// The same for a line that is about to be written (it comes in owned, ready for the write).
inline void PrefetchForWrite(const void* address) {
#if defined(SPELLPATH_HAS_PREFETCH)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

#undef SPELLPATH_HAS_PREFETCH

// The `lines` lines from `first` on: for data that starts on a line, exactly its first `lines`.
// (Counted in integers: `first` may be null, or the lines may run past the object.)
inline void PrefetchLines(const void* first, size_t lines, bool forWrite = false) {
    uintptr_t line = reinterpret_cast<uintptr_t>(first);
    for (size_t k = 0; k < lines; ++k, line += kCacheLine) {
        if (forWrite)
            PrefetchForWrite(reinterpret_cast<const void*>(line));
        else
            Prefetch(reinterpret_cast<const void*>(line));
    }
}

// Every line that the `bytes` from `first` on touch, wherever they start (none when `bytes` is
// 0).
inline void PrefetchSpan(const void* first, size_t bytes, bool forWrite = false) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(first) & ~uintptr_t(kCacheLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(first) + bytes;
    for (uintptr_t line = begin; line < end; line += kCacheLine) {
        if (forWrite)
            PrefetchForWrite(reinterpret_cast<const void*>(line));
        else
            Prefetch(reinterpret_cast<const void*>(line));
    }
}

}  // namespace engine
