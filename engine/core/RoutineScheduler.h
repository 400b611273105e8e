// RoutineScheduler: runs the frame routines of one world.
// Routines resume in the order in which they were started; a routine waiting on another
// resumes right after that one ends by itself, in the same phase. Checking a waiting routine
// costs a few loads and no allocation.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component& owner);
    void StopEverything();
    // The routine phase of the frame.
    void RunPhase();
    size_t ScheduledCount() const;

private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        uint64_t run;
    };
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Unschedule(RoutineState& state);
    bool IsDue(const RoutineState& state) const;

    World& world_;
    std::vector<Entry> entries_;
    uint64_t nextRun_ = 1;
    bool dirty_ = false;
};

}  // namespace engine
