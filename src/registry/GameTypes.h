// GameTypes: registers every component type and asset kind of the game for content files.
#pragma once

void RegisterGameTypes();
