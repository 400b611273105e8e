// TweenModes: LoopType and RotateMode, how a looping tween repeats and how a rotation tween turns.
#pragma once

namespace engine {

enum class LoopType {
    Restart,      // each loop plays from the start value again
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop adds the change once more (0 -> 10, then 10 -> 20, ...)
};

enum class RotateMode {
    Fast,           // the shorter way to the end rotation, never more than half a turn
    FastBeyond360,  // each Euler angle runs from its start reading to the value given, so 720 spins twice
};

}  // namespace engine
