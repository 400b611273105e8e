// ILevelProvider: where a level's content comes from. The level controller finds the first
// component implementing it on its own scene object.
#pragma once

#include "engine/core/Event.h"

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    // Raised when the level asked for is ready; subscribe and unsubscribe through it.
    virtual engine::Event<>& OnLevelLoaded() = 0;
    virtual int LevelsCount() const = 0;
    // Loads level `number` (0 .. LevelsCount - 1) and raises OnLevelLoaded when it is ready.
    virtual void LoadLevel(int number) = 0;
    // Loads the current level again and raises OnLevelLoaded when it is ready.
    virtual void Reload() = 0;
};
