// GameData: the progress part of the saved record.
#pragma once

#include "save/StoredValue.h"

class GameData {
public:
    StoredValue<int> Level{0};  // 0-based; the level label shows Level + 1
    StoredValue<int> Coins{0};
    StoredValue<bool> TutorialShown{false};
};
