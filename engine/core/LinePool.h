// LinePool: memory for many small objects of different sizes, each a whole number of cache lines
// starting on a line, carved in turn out of blocks of one large page (asked to be backed by one)
// and kept on a free list per size when freed. Objects made one after another (the components
// of one template) lie side by side, and a frame that visits thousands of them needs few address
// translations. Sizes above kLargest lines go to the global operator new. Safe to use from
// several threads. Every object starts a line: enough for any type aligned to a line or less (not
// for more). Under the address sanitizer each object is a heap allocation of its own, so
// that a use after free is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class LinePool {
public:
    static constexpr size_t kLargest = 32;  // lines

    LinePool() = default;
    LinePool(const LinePool&) = delete;
    LinePool& operator=(const LinePool&) = delete;

    void* Allocate(size_t size);
    // Gives back what Allocate handed out for an object of `size` bytes.
    void Free(void* object, size_t size) noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    std::mutex mutex_;
    std::array<FreeSlot*, kLargest + 1> free_{};  // by the number of lines
    char* next_ = nullptr;                        // the unused rest of the newest block
    char* end_ = nullptr;
    std::vector<void*> blocks_;
};

}  // namespace engine
