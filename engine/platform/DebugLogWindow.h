// DebugLogWindow: the key-value lines the game writes for developers (a value per key, with a
// category and a colour), shown with the log in the debug overlay (F1). Writing a key again
// replaces its value in place, so a line can show a changing number. Kept in memory only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Color.h"

namespace engine {

struct DebugLogEntry {
    std::string key;
    std::string value;
    std::string category;
    Color color;
    uint64_t frame = 0;  // the frame of the last write
};

class DebugLogWindow : public WorldModule {
public:
    explicit DebugLogWindow(World& world) : WorldModule(world) {}

    // The window of the current world.
    static DebugLogWindow& Current();

    static void Write(const std::string& key, const std::string& value, const std::string& categoryKey,
                      const Color& color = Color::White());
    // In the order in which their keys were first written.
    static const std::vector<DebugLogEntry>& Entries();
    static const DebugLogEntry* Find(const std::string& key);
    static void Clear();

    static bool Visible();
    static void SetVisible(bool visible);
    static void ToggleVisible() { SetVisible(!Visible()); }

private:
    std::vector<DebugLogEntry> entries_;
    bool visible_ = false;
};

}  // namespace engine
