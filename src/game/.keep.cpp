// Game library placeholder until the game's first subsystem lands.
