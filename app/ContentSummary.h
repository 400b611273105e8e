// ContentSummary: what each level of the build list holds, for --check-content: its zones in the
// order the path reaches them, the targets of each zone by kind, its jump triggers and view
// points. It reads the checked scene trees of the content library and builds nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/ContentError.h"

namespace engine {
class ContentLibrary;
class ObjectTemplate;
}  // namespace engine

class ContentSummary {
public:
    // The kinds a target can be, as the summary names them.
    static const std::vector<std::string>& TargetKinds();

    struct Zone {
        std::string path;                  // "Encounter 1/Zone"
        float distance = 0.0f;             // where the path reaches it, in metres
        std::vector<std::string> targets;  // the active targets beside it, in child order
    };
    struct Level {
        int number = 0;  // the level number of its first visit (build index - 1)
        std::string scene;
        std::vector<Zone> zones;                 // along the path
        std::map<std::string, int> targetKinds;  // every active target of the level by kind
        int jumps = 0;
        int viewPoints = 0;
        // Enemies of every sort, groups counted once: targets that fight back.
        int Enemies() const;
    };

    // Every level of the build list (the main scene left out); a scene that does not load adds
    // its errors and is left out.
    static std::vector<Level> Read(engine::ContentLibrary& library, engine::ContentErrors& errors);
    static Level ReadLevel(const engine::ObjectTemplate& scene, int number);
    // Several lines: one per level and one per zone.
    static std::string Format(const std::vector<Level>& levels);
    // Reads the build list's levels and prints their summary on stdout.
    static void Print(engine::ContentLibrary& library, engine::ContentErrors& errors);
};
