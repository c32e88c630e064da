#pragma once
// The command line of build/bin/game.

#include "engine/base/Size.h"

#include <cstdint>
#include <string>

struct RunnerOptions {
    bool headless = false;
    // Headless: frames of 1/60 s to run (60 when not given). Windowed: stop after N frames.
    int frames = -1;
    // Headless: a PNG of the last frame.
    std::string screenshot;
    engine::Size size{640.f, 960.f};
    // Run the demo scene even when the game's delegate exists.
    bool demo = false;
    // The asset pack folder (default: assets/ next to bin/, i.e. build/assets/).
    std::string assets;
    // A tour to play headless (assets/tours/*.tour), and the folder its screenshots go to
    // (default: the current folder).
    std::string tour;
    std::string shots;
    // Where the frame statistics go as JSON (headless; docs/stats.md).
    std::string stats;
    // The screen to start at (a name of SceneTable), entered after the launch splash.
    std::string scene;
    // Random play (headless): the seed and the number of events.
    bool monkey = false;
    uint64_t monkeySeed = 0;
    int monkeyEvents = -1;
    // The privacy page the title screen's button opens (none built into the game).
    std::string privacyUrl;
    bool help = false;
};

// Fills `options` from argv. False with `error` set for an unknown or malformed option.
bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& options,
                        std::string& error);
const char* runnerUsage();
