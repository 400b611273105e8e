// SaveLoadData: the saved record, stored as one compact JSON text whose members follow the
// declaration order: {"Game":{"Level":{"Value":0},...},"Settings":{...},"TutorialData":{...}}.
#pragma once

#include <string>
#include <vector>

#include "save/GameData.h"
#include "save/SettingsData.h"
#include "save/TutorialData.h"

class SaveLoadData {
public:
    GameData Game;
    SettingsData Settings;
    ::TutorialData TutorialData;

    std::string ToJson() const;
    // Fills this record from a stored text. Members missing from the text keep their defaults,
    // extra members are ignored, and members of the wrong type or out of range (beyond 32 bits,
    // a negative level) keep their defaults (each one is named in `problems`). Returns false if
    // the text is not a JSON object at all, or is nested far deeper than any record.
    bool FromJson(const std::string& text, std::vector<std::string>& problems);
};
