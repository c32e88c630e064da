#include "FrameStats.h"

#include "ProcessClock.h"

#include "manage/SceneController.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {
const char* const kLoadingSceneName = "LoadingScene";

size_t cachedTextureBytes()
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache ? cache->getTotalBytes() : 0;
}
} // namespace

FrameStats::FrameStats() : _processStartMs(processStartMs()) {}

void FrameStats::markRequest()
{
    _request = Request();
    _request.active = true;
    _request.wallMs = monotonicMs();
}

void FrameStats::beginFrame()
{
    _frameBeginMs = monotonicMs();
    _cpuBeginMs = threadCpuMs();
    _directorFrames = Director::getInstance()->getTotalFrames();
}

void FrameStats::endFrame()
{
    double endMs = monotonicMs();
    Sample sample;
    sample.wallMs = endMs - _frameBeginMs;
    sample.cpuMs = threadCpuMs() - _cpuBeginMs;
    Director* director = Director::getInstance();
    // A stopped director (the app in background) or an ended one drew nothing.
    bool drew = director->getTotalFrames() != _directorFrames && !director->isEnded();
    ScreenState state = drew ? probeScreen() : ScreenState();
    if (!state.scene) {
        _previousBeginMs = _frameBeginMs;
        return;
    }
    sample.drawCalls = director->getRenderer()->getDrawnBatches();
    sample.vertices = director->getRenderer()->getDrawnVertices();
    ++_framesDrawn;
    if (_firstFrameMs < 0.0) {
        _firstFrameMs = endMs - _processStartMs;
    }

    // A change the game asked for itself: the scene flow started it during this frame.
    SceneController* flow = SceneController::getInstance();
    bool changing = flow->isChanging();
    if (changing && !_flowWasChanging && !_request.active) {
        _request = Request();
        _request.active = true;
        _request.wallMs = _frameBeginMs;
    }
    // The flow lets the change go on once the loading scene's minimum time has passed, its
    // resources are in and its advert has closed: the loading scene waited until this frame
    // began (the next screen is built and drawn in it).
    if (_request.active && _request.sawLoading && _request.waitEndMs < 0.0 && _flowWasChanging &&
        !changing) {
        _request.waitEndMs = _frameBeginMs;
    }
    _flowWasChanging = changing;

    if (state.scene != _lastScene) {
        enterScreen(state, endMs);
    }
    if (_lastPopup && state.popup != _lastPopup) {
        row(_lastPopupName).textureBytes = cachedTextureBytes();
    }
    if (state.popup && state.popup != _lastPopup) {
        enterPopup(state, endMs);
    }
    _lastPopup = state.popup;
    _lastPopupName = state.popupName;
    Row& shown = row(state.shownName());
    shown.holdsRunsFirstFrame = shown.holdsRunsFirstFrame || _framesDrawn == 1;
    shown.samples.push_back(sample);
    notePeakResident(shown);
    _previousBeginMs = _frameBeginMs;
}

double FrameStats::requestStart() const
{
    // Without a known request the change was asked for in the frame before (the director
    // applies a change at the next frame).
    return _request.active ? _request.wallMs : _previousBeginMs;
}

void FrameStats::enterScreen(const ScreenState& state, double endMs)
{
    if (_lastScene) {
        row(_lastSceneName).textureBytes = cachedTextureBytes();
    }
    _lastScene = state.scene;
    _lastSceneName = state.sceneName;
    Row& entered = row(state.sceneName);
    ++entered.entries;
    entered.loadMs.push_back(endMs - requestStart());
    if (state.sceneName == kLoadingSceneName) {
        // The screen after it is what was asked for: the request stays open.
        entered.loadingWaitMs.push_back(0.0);
        if (!_request.active) {
            markRequest();
            _request.wallMs = _previousBeginMs;
        }
        _request.sawLoading = true;
        return;
    }
    double wait = 0.0;
    if (_request.active && _request.sawLoading) {
        wait = (_request.waitEndMs >= 0.0 ? _request.waitEndMs : endMs) - _request.wallMs;
    }
    entered.loadingWaitMs.push_back(wait);
    _request = Request();
}

void FrameStats::enterPopup(const ScreenState& state, double endMs)
{
    Row& entered = row(state.popupName);
    ++entered.entries;
    entered.loadMs.push_back(endMs - _previousBeginMs);
    entered.loadingWaitMs.push_back(0.0);
}

void FrameStats::finish()
{
    if (_lastScene) {
        row(_lastSceneName).textureBytes = cachedTextureBytes();
    }
    if (_lastPopup) {
        row(_lastPopupName).textureBytes = cachedTextureBytes();
    }
}

void FrameStats::notePeakResident(Row& shown)
{
    // The kernel keeps only the process's peak: a rise during this frame is this screen's,
    // otherwise the screen's own high is the most it held at a frame's end.
    ResidentKb resident = residentKb();
    long high = resident.peak > _previousPeakKb ? resident.peak : resident.now;
    shown.peakRssKb = std::max(shown.peakRssKb, high);
    _previousPeakKb = std::max(_previousPeakKb, resident.peak);
}

FrameStats::Row& FrameStats::row(const std::string& name)
{
    for (Row& r : _rows) {
        if (r.name == name) {
            return r;
        }
    }
    _rows.push_back(Row());
    _rows.back().name = name;
    return _rows.back();
}
