// DebugLogWindow: the in-memory store behind the debug overlay's key-value window.
#include "engine/platform/DebugLogWindow.h"

#include "engine/core/World.h"

namespace engine {

// The static methods below all come through here, and it dereferences the current world, so they
// may be called only while a world exists.
DebugLogWindow& DebugLogWindow::Current() {
    return World::Current()->GetModule<DebugLogWindow>();
}

void DebugLogWindow::Write(const std::string& key, const std::string& value, const std::string& categoryKey,
                           const Color& color) {
    DebugLogWindow& w = Current();
    const uint64_t frame = w.world_.FrameCount();
    // The scan keeps one entry per key, at its first position: writing "fps" as 60 and then as 58
    // leaves a single line that shows 58.
    for (DebugLogEntry& e : w.entries_) {
        if (e.key == key) {
            e.value = value;
            e.category = categoryKey;
            e.color = color;
            e.frame = frame;
            return;
        }
    }
    w.entries_.push_back({key, value, categoryKey, color, frame});
}

const std::vector<DebugLogEntry>& DebugLogWindow::Entries() {
    return Current().entries_;
}

// The pointer leads into the vector itself, so do not keep it across a Clear or a Write that adds
// a key.
const DebugLogEntry* DebugLogWindow::Find(const std::string& key) {
    for (const DebugLogEntry& e : Current().entries_) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

void DebugLogWindow::Clear() {
    Current().entries_.clear();
}
bool DebugLogWindow::Visible() {
    return Current().visible_;
}
void DebugLogWindow::SetVisible(bool visible) {
    Current().visible_ = visible;
}

}  // namespace engine
