#pragma once
// A headless run of the launched game, frame by frame at 1/60 s with the frame statistics
// on: the start at a named screen (--scene), then a tour, the monkey or a number of frames,
// a screenshot, and the statistics' table and file at the end.

#include "FrameStats.h"
#include "RunnerOptions.h"
#include "Tour.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Application;
class GLView;
} // namespace engine

class HeadlessRun {
public:
    explicit HeadlessRun(const RunnerOptions& options);

    // Launches the delegate and plays the run; returns the process exit code. `tour` is
    // null unless a tour was given.
    int run(engine::Application& app, engine::GLView* view, const std::vector<TourStep>* tour);
    // Called once, right after the first frame is drawn (what the first frame must not wait
    // for starts there).
    void setAfterFirstFrame(std::function<void()> callback)
    {
        _afterFirstFrame = std::move(callback);
    }

private:
    // One frame (host events, the director's step, GL finished); false once the game ended.
    bool frame();
    // Frames until `ready` holds, at most `seconds` of game time; false when it never did.
    bool framesUntil(const std::function<bool()>& ready, float seconds);
    // Lets the launch splash end, then enters the named screen and waits until it is up.
    bool startAtScene(std::string& error);
    int play(const std::vector<TourStep>* tour);
    int playMonkey();
    // The table on stdout and the --stats file; false when the file cannot be written.
    bool report();

    const RunnerOptions& _options;
    FrameStats _stats;
    std::function<void()> _afterFirstFrame;
};
