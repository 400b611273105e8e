// Options: parsing with CLI11, reporting each usage error as one line.
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/platform/PlatformPaths.h"

namespace {

// Reads the command line in two stages: CLI11 matches the options and stores their text, then
// ParseOptions checks numbers, sizes and names by its own stricter rules. It returns -1 when the
// program should go on, 0 after printing help or the version, and 1 after a usage error on stderr.
// The options are filled in along the way, so after a 1 they may be partly set. DefaultDataDir
// works apart from this and only puts a folder name together.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A plain decimal whole number (digits only: no sign, spaces, hex or exponent) up to `max`.
bool ParseWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (!AllDigits(text)) return false;
    // Twenty digits such as 99999999999999999999 overflow and set ec. A number that is merely
    // above `max` is still stored in `out`, so callers may use it only after true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

// A plain decimal number: digits with an optional fraction ("2", "0.5", ".25").
bool ParseDecimal(const std::string& text, double& out) {
    const size_t dot = text.find('.');
    // "2" gives whole "2" and no fraction; ".25" gives an empty whole and "25". "2." fails because
    // digits must follow a dot, and "1e3" because its whole part is not all digits.
    const std::string whole = text.substr(0, dot),
                      fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (!(whole.empty() || AllDigits(whole)) || (dot != std::string::npos && !AllDigits(fraction)) ||
        (whole.empty() && fraction.empty()))
        return false;
    // from_chars ignores the locale, so the point is the decimal sign everywhere.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A number option followed by another option has been given no value.
const CLI::Validator kNotAnOption(
    [](std::string& value) {
        // CLI11 takes a non-empty result as the error text. Only a double dash is caught here:
        // "-5" passes and is refused later by the number parsers, whose message quotes it.
        return value.rfind("--", 0) == 0 ? std::string("needs a value") : std::string();
    },
    "");

// Returns the exit code so that callers can report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "spellpath: %s (see --help)\n", message.c_str());
    return 1;
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Spellpath: swipe fire, ice and earth along the path."};
    app.set_version_flag("--version", "spellpath 0.1");
    app.add_flag("--headless", o.headless, "no window; fixed time step");
    // Numbers are read as text and checked below, so that only plain decimal numbers pass.
    std::string framesText, dtText, seedText, levelsText;
    auto* frames =
        app.add_option("--frames", framesText, "stop after N frames")->type_name("N")->check(kNotAnOption);
    auto* dt = app.add_option("--dt", dtText, "the fixed step in seconds (headless)")
                   ->type_name("S")
                   ->check(kNotAnOption);
    auto* dataDir =
        app.add_option("--data-dir", o.dataDir, "where the preference store and the analytics log live");
    // ExistingDirectory is checked during parsing, so a folder that does not exist ends in the
    // ParseError handler below.
    app.add_option("--content", o.contentDir, "the content folder")->check(CLI::ExistingDirectory);
    auto* seed = app.add_option("--seed", seedText, "seed of the engine's random source")
                     ->type_name("N")
                     ->check(kNotAnOption);
    app.add_flag("--autoplay", o.autoplay, "the built-in bot plays");
    auto* levels = app.add_option("--levels", levelsText, "stop after N finished levels")
                       ->type_name("N")
                       ->check(kNotAnOption);
    app.add_flag("--check-content", o.checkContent, "check the content and exit");
    app.add_option("--scene", o.sceneFile, "open one scene file on its own")->check(CLI::ExistingFile);
    // File options that were given at all: an empty name is refused, not taken for "none".
    const std::vector<CLI::Option*> files = {
        app.add_option("--screenshot", o.screenshot, "save the last frame as PNG (with --frames)"),
        app.add_option("--input", o.inputFile, "scripted pointer and key input, JSON lines by frame"),
        app.add_option("--record", o.recordFile, "write the session's input in the --input format"),
        app.add_option("--trace", o.traceFile, "one JSON line per raise of the game's events")};
    std::string window;
    auto* win = app.add_option("--window", window, "window size, WxH");
    // CLI11 reports help and version requests by throwing too, and both types derive from
    // ParseError. They must be caught before it, or --help would end as a usage error with code 1.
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
        // Line breaks inside the message become spaces so that the error stays on one line.
        for (auto& ch : what) {
            if (ch == '\n') ch = ' ';
        }
        std::fprintf(stderr, "spellpath: %s (see --help)\n", what.c_str());
        return 1;
    }
    // Asks whether the option was given, not what it holds: an empty folder name can then be
    // refused below, and a seed of 0 still counts as given.
    o.dataDirGiven = dataDir->count() > 0;
    o.seedGiven = seed->count() > 0;
    // The largest long long, so that the casts of the frame and level counts below cannot
    // overflow.
    constexpr auto kMaxCount = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long whole = 0;
    if (frames->count() > 0) {
        if (!ParseWhole(framesText, kMaxCount, whole) || whole < 1)
            return UsageError("--frames must be a whole number ≥ 1, got '" + framesText + "'");
        o.frames = static_cast<long long>(whole);
    }
    if (levels->count() > 0) {
        if (!ParseWhole(levelsText, kMaxCount, whole) || whole < 1)
            return UsageError("--levels must be a whole number ≥ 1, got '" + levelsText + "'");
        o.levels = static_cast<long long>(whole);
    }
    if (o.seedGiven) {
        // Unlike the counts above, 0 is accepted. 4294967296 is one too many for 32 bits and is
        // refused.
        if (!ParseWhole(seedText, std::numeric_limits<uint32_t>::max(), whole))
            return UsageError("--seed must be a whole number from 0 to 4294967295, got '" + seedText + "'");
        o.seed = static_cast<uint32_t>(whole);
    }
    if (dt->count() > 0) {
        double step = 0.0;
        // "0" parses as a decimal but falls below the lower bound, so the fixed step is above
        // zero.
        if (!ParseDecimal(dtText, step) || !(step >= 1e-6 && step <= 1.0))
            return UsageError("--dt must be a number of seconds from 0.000001 to 1, got '" + dtText + "'");
        o.dt = step;
    }
    if (win->count() > 0) {
        int w = 0, h = 0;
        char extra = 0;
        // The extra %c catches trailing text: "800x600" converts two items and passes, "800x600p"
        // converts three and "800" only one, and both are refused.
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 ||
            h > 8192) {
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
    // Only options that were given are tested, so leaving one out is still allowed.
    for (const CLI::Option* file : files) {
        if (file->count() > 0 && file->as<std::string>().empty()) {
            std::fprintf(stderr, "spellpath: %s: the file name is empty\n", file->get_name().c_str());
            return 1;
        }
    }
    return -1;
}

std::string DefaultDataDir() {
    if (engine::PlatformPaths::IsPhone()) return engine::PlatformPaths::PreferenceFolder();
    // A relative XDG_DATA_HOME is ignored, as the convention says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/spellpath";
    // An empty HOME is treated like a missing one; otherwise the result would be
    // "/.local/share/spellpath" at the root of the file system.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/spellpath";
    // An empty result means that neither variable gave a usable folder.
    return "";
}
