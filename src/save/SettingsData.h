// SettingsData: the player's switches in the saved record.
#pragma once

#include "save/StoredValue.h"

class SettingsData {
public:
    StoredValue<bool> SoundEnabled{true};
    StoredValue<bool> VibrationEnabled{true};
};
