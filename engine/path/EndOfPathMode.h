// EndOfPathMode: what a distance beyond either end of a path means.
#pragma once

namespace engine {

enum class EndOfPathMode {
    Loop,     // start over from the beginning (a closed path simply goes round)
    Reverse,  // walk back to the start, then forward again
    Stop,     // stay at the end (or at the start, for negative distances)
};

}  // namespace engine
