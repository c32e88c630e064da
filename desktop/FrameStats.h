#pragma once
// Frame statistics of a headless run, per screen the player saw (ScreenProbe names them):
// load time from the enter request to the screen's first drawn frame (with the part the
// loading scene held the change up, for its minimum time, resources and advert, reported
// apart), frames, wall and main
// thread CPU milliseconds per frame, draw calls and vertices per frame, the texture cache's
// bytes when the screen ended, its peak resident memory; and for the whole run the time from process start to the
// first drawn frame and the peak resident memory. docs/stats.md explains the figures.

#include "ScreenProbe.h"

#include <cstddef>
#include <string>
#include <vector>

class FrameStats {
public:
    struct Sample {
        double wallMs = 0.0;
        double cpuMs = 0.0;
        unsigned drawCalls = 0;
        unsigned vertices = 0;
    };
    struct Row {
        std::string name;
        int entries = 0;
        std::vector<double> loadMs;         // one per entry
        std::vector<double> loadingWaitMs;  // one per entry (0 without a loading scene)
        std::vector<Sample> samples;
        size_t textureBytes = 0;
        // The highest resident memory seen while the screen was shown, kilobytes: the
        // process's peak where it rose during one of the screen's frames, else the most
        // resident at the end of one of them.
        long peakRssKb = 0;
        // samples[0] is the run's very first frame (shaders, first pictures).
        bool holdsRunsFirstFrame = false;
    };

    FrameStats();

    // A screen was asked for now (the launch, a --scene enter): the next screen's load time
    // counts from here. Changes the game asks for itself are found from the scene flow.
    void markRequest();
    // Around one frame: update, visit, render, with GL finished before endFrame.
    void beginFrame();
    void endFrame();
    // Closes the running screen's row (its texture bytes) at the end of the run.
    void finish();

    const std::vector<Row>& rows() const { return _rows; }
    int framesDrawn() const { return _framesDrawn; }
    // Milliseconds from process start to the first drawn frame; -1 before it.
    double firstFrameMs() const { return _firstFrameMs; }

    // The statistics as JSON (docs/stats.md); false with `error` when the file cannot be written.
    bool writeJson(const std::string& path, std::string& error) const;
    // A short table of the same figures, one line per screen.
    std::string table() const;

private:
    struct Request {
        bool active = false;
        double wallMs = 0.0;     // when it was asked for
        bool sawLoading = false;  // a loading scene came up on the way
        double waitEndMs = -1.0;  // when the scene flow let the change go on
    };

    Row& row(const std::string& name);
    void notePeakResident(Row& shown);
    void enterScreen(const ScreenState& state, double endMs);
    void enterPopup(const ScreenState& state, double endMs);
    double requestStart() const;

    std::vector<Row> _rows;
    double _processStartMs = 0.0;
    double _firstFrameMs = -1.0;
    double _frameBeginMs = 0.0;
    double _previousBeginMs = 0.0;
    double _cpuBeginMs = 0.0;
    unsigned _directorFrames = 0;
    int _framesDrawn = 0;
    Request _request;
    bool _flowWasChanging = false;
    long _previousPeakKb = 0;
    const void* _lastScene = nullptr;
    const void* _lastPopup = nullptr;
    std::string _lastSceneName;
    std::string _lastPopupName;
};
