// SLS: the short way to the saved record and to a forced write.
#pragma once

#include "save/SaveLoadData.h"

class SLS {
public:
    // The record of SaveLoadSystem::Instance.
    static SaveLoadData& Data();
    // Writes the record now, bypassing the save window.
    static void Save();
};
