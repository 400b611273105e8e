// Options: the command line of spellpath.
#pragma once

#include <cstdint>
#include <string>

struct Options {
    bool headless = false;
    long long frames = -1;   // -1: no frame limit
    double dt = 1.0 / 60.0;  // the fixed step of headless runs
    std::string dataDir;     // empty: the default folder
    bool dataDirGiven = false;
    std::string contentDir;  // empty: the installed or source content folder
    uint32_t seed = 5489u;
    bool seedGiven = false;
    bool autoplay = false;
    long long levels = -1;  // -1: no level limit
    bool checkContent = false;
    std::string sceneFile;
    std::string screenshot;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string inputFile;   // --input: scripted input, JSON lines by frame
    std::string recordFile;  // --record: the session's input in the --input format
    std::string traceFile;   // --trace: one JSON line per raise of the game's events
};

// Parses the command line. Returns -1 to go on, else the exit code (0 after --help, 1 after a
// usage error, which has been printed as one line on stderr). Numbers must be plain decimals.
int ParseOptions(int argc, char** argv, Options& options);

// The default data directory: $XDG_DATA_HOME/spellpath (when that is an absolute path), else
// ~/.local/share/spellpath.
std::string DefaultDataDir();
