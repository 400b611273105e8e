// PathContentCheck: the content rule for the character's path. In every level scene each
// PlayerPathFollow names the level path it walks (`pathObject`): without one the character never
// moves, reaches no zone, and the level can never be won.
#pragma once

class PathContentCheck {
public:
    // Adds the content rule (once).
    static void Register();
};
