// Options: parsing with CLI11, reporting each usage error as one line.
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Spellpath: swipe fire, ice and earth along the path."};
    app.set_version_flag("--version", "spellpath 0.1");
    app.add_flag("--headless", o.headless, "no window; fixed time step");
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--dt", o.dt, "the fixed step in seconds (headless)")->check(CLI::Range(1e-6, 1.0));
    auto* dataDir = app.add_option("--data-dir", o.dataDir, "where the preference store and the analytics log live");
    app.add_option("--content", o.contentDir, "the content folder")->check(CLI::ExistingDirectory);
    auto* seed = app.add_option("--seed", o.seed, "seed of the engine's random source");
    app.add_flag("--autoplay", o.autoplay, "the built-in bot plays");
    app.add_option("--levels", o.levels, "stop after N finished levels")->check(CLI::PositiveNumber);
    app.add_flag("--check-content", o.checkContent, "check the content and exit");
    app.add_option("--scene", o.sceneFile, "open one scene file on its own")->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "save the last frame as PNG (with --frames)");
    app.add_option("--input", o.inputFile, "scripted pointer and key input, JSON lines by frame");
    app.add_option("--record", o.recordFile, "write the session's input in the --input format");
    app.add_option("--trace", o.traceFile, "one JSON line per raise of the game's events");
    std::string window;
    auto* win = app.add_option("--window", window, "window size, WxH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        for (auto& ch : what) {
            if (ch == '\n') ch = ' ';
        }
        std::fprintf(stderr, "spellpath: %s (see --help)\n", what.c_str());
        return 1;
    }
    o.dataDirGiven = dataDir->count() > 0;
    o.seedGiven = seed->count() > 0;
    if (win->count() > 0) {
        int w = 0, h = 0;
        char extra = 0;
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "spellpath: --window: expected WxH between 64x64 and 8192x8192, got '%s'\n",
                         window.c_str());
            return 1;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (o.dataDirGiven && o.dataDir.empty()) {
        std::fprintf(stderr, "spellpath: --data-dir: the folder name is empty\n");
        return 1;
    }
    return -1;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spellpath";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spellpath";
    return "";
}
