/*
 * Turns the command line into a RunnerOptions in one pass from left to right, then checks the
 * options that depend on each other. Numbers and sizes go through strict helpers that must use up
 * the whole text, while paths and names are stored as given. The first problem ends the parse with
 * a message in `error`, and whatever was stored before it stays in `options`, so a caller should
 * drop them on failure. A repeated value option overwrites the earlier one.
 */
#include "RunnerOptions.h"

#include <charconv>
#include <cstring>

namespace {

// Succeeds only when the number fills the whole text: "12" passes, while "", " 12", "+12" and
// "12x" fail, as does a value too large for Number. `out` can change even on failure, since "12x"
// stores 12 before the end test refuses it.
template <typename Number>
bool parseInt(const std::string& text, Number& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x', so "640x960" gives 640 and 960, while "640x960x2" fails because "960x2"
// is not a whole number. Both sides must be 1 to 16384, and `out` is written only once both have
// passed.
bool parseSize(const std::string& text, engine::Size& out)
{
    size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), w) ||
        !parseInt(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        return false;
    }
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

} // namespace

// The text is a string literal ending in a newline, so callers print it as it is and never free
// it.
const char* runnerUsage()
{
    return "usage: game [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n"
           "            [--stats FILE.json] [--scene NAME] [--monkey SEED --events N]\n"
           "            [--assets DIR] [--demo] [--tour FILE [--shots DIR]]\n"
           "            [--privacy-url URL]\n"
           "  --headless         no window: EGL offscreen (60 frames unless --frames)\n"
           "  --frames N         run N frames of 1/60 s, then end\n"
           "  --screenshot FILE  save the last frame as PNG (headless)\n"
           "  --size WxH         frame size in pixels (default 640x960)\n"
           "  --assets DIR       the asset pack (default: ../assets next to the program)\n"
           "  --demo             run the demo scene\n"
           "  --tour FILE        play a tour headless (docs/tours.md), then end; non-zero exit\n"
           "                     when a line is malformed or a step cannot be done\n"
           "  --shots DIR        where the tour's screenshots go (default: the current folder)\n"
           "  --stats FILE.json  write frame statistics per screen (docs/stats.md); headless\n"
           "  --scene NAME       after the launch splash, enter that screen (home, ...) and\n"
           "                     count --frames, the tour or the monkey from there\n"
           "  --monkey SEED      play --events N random events from SEED (headless); exit 0\n"
           "                     when the game survives (docs/stats.md)\n"
           "  --privacy-url URL  the page the title screen's privacy button opens (default:\n"
           "                     $GAME_PRIVACY_URL; without one the button only logs)\n";
}

bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& options,
                        std::string& error)
{
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the current option. `i` is captured by reference, so the value
        // is consumed here and the loop does not read it again as an option. The next argument is
        // taken whatever it looks like: in `--frames -5` the "-5" gets as far as the range test,
        // which refuses it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so `--help --bogus` still fails with the unknown option.
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            // The lower bound keeps a given count apart from the default of -1, which means that
            // none was given.
            if (!parseInt(text, options.frames) || options.frames < 1) {
                error = "--frames takes a whole number of frames above 0, not '" + text + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.size)) {
                error = "--size takes WIDTHxHEIGHT in pixels, not '" + text + "'";
                return false;
            }
        } else if (arg == "--assets") {
            if (!value(options.assets)) return false;
        } else if (arg == "--tour") {
            if (!value(options.tour)) return false;
        } else if (arg == "--shots") {
            if (!value(options.shots)) return false;
        } else if (arg == "--stats") {
            if (!value(options.stats)) return false;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--monkey") {
            if (!value(text)) return false;
            // The seed is unsigned, so parseInt already refuses "-1" and no range test is needed.
            if (!parseInt(text, options.monkeySeed)) {
                error = "--monkey takes a seed (a whole number from 0), not '" + text + "'";
                return false;
            }
            options.monkey = true;
        } else if (arg == "--events") {
            if (!value(text)) return false;
            if (!parseInt(text, options.monkeyEvents) || options.monkeyEvents < 0) {
                error = "--events takes a whole number of events from 0, not '" + text + "'";
                return false;
            }
        } else if (arg == "--privacy-url") {
            if (!value(options.privacyUrl)) return false;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Runs after the loop so that the two options may come in either order. monkeyEvents starts at
    // -1, so 0 or more means that --events was given: `--monkey 7` alone compares true with false
    // and fails, while `--monkey 7 --events 0` passes.
    if (options.monkey != (options.monkeyEvents >= 0)) {
        error = options.monkey ? "--monkey needs --events N" : "--events goes with --monkey SEED";
        return false;
    }
    if (options.monkey && !options.tour.empty()) {
        error = "--monkey and --tour cannot be played together";
        return false;
    }
    return true;
}
