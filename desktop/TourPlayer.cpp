/*
 * Plays parsed steps by queueing input events and running the game's frames in between. Everything
 * that takes game time goes through frames(), which calls the callback given at construction, so
 * the game ending is noticed in one place and passed up as false. A failing step supplies the
 * reason, and play() adds the tour and the line. Steps run against the game as the previous ones
 * left it, and nothing is undone after a failure.
 */
#include "TourPlayer.h"

#include "Screenshot.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/InputQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <filesystem>

using namespace engine;

namespace {
const char* kTag = "Tour";
constexpr float kFrame = 1.f / 60.f;
// The back key as the window reports Escape and Backspace.
constexpr int kBackKeyCode = 6;

// Rounds to the nearest frame: 0.5 s is 30 frames, and 0.008 s is none.
int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
} // namespace

// `frame` must hold a function, since calling an empty one throws.
TourPlayer::TourPlayer(std::string tourName, std::string shotsDir, std::function<bool()> frame)
    : _tourName(std::move(tourName)), _shotsDir(std::move(shotsDir)), _frame(std::move(frame))
{
}

bool TourPlayer::play(const std::vector<TourStep>& steps, std::string& error)
{
    for (const TourStep& step : steps) {
        std::string reason;
        if (!playStep(step, reason)) {
            // The whole message is escaped, because reasons can quote node and file names straight
            // from the tour.
            error = printableText("tour '" + _tourName + "' line " + std::to_string(step.line) +
                                  ": " + reason);
            return false;
        }
    }
    LOGI(kTag, "Tour: '%s' played (%zu steps)", _tourName.c_str(), steps.size());
    return true;
}

bool TourPlayer::playStep(const TourStep& step, std::string& reason)
{
    switch (step.kind) {
    case TourStep::Kind::Wait:
        return frames(framesFor(step.seconds), reason);
    case TourStep::Kind::TapNode:
        return tapNode(step.name, reason);
    case TourStep::Kind::TapPoint:
        // Press and release get a frame each, so a tap lasts two frames. If the game ends during
        // the first, the release is not sent.
        return touch(int(InputEvent::Kind::TouchBegan), step.from, reason) &&
               touch(int(InputEvent::Kind::TouchEnded), step.from, reason);
    case TourStep::Kind::Drag:
        return drag(step, reason);
    case TourStep::Kind::Back:
        return back(reason);
    case TourStep::Kind::Shot:
        return shot(step.name, reason);
    }
    return true;
}

// A count of 0 succeeds without running the game.
bool TourPlayer::frames(int count, std::string& reason)
{
    for (int i = 0; i < count; ++i) {
        if (!_frame()) {
            reason = "the game ended before this step";
            return false;
        }
    }
    return true;
}

bool TourPlayer::touch(int kind, const Vec2& point, std::string& reason)
{
    InputEvent event;
    event.kind = static_cast<InputEvent::Kind>(kind);
    event.location = point;
    // Queued before the frame runs, so the event is already waiting when that frame starts.
    InputQueue::getInstance()->push(event);
    return frames(1, reason);
}

bool TourPlayer::tapNode(const std::string& name, std::string& reason)
{
    // Looked up when the step is played, with no retry: a node that appears later needs a wait
    // step before the tap.
    Scene* scene = Director::getInstance()->getRunningScene();
    Node* node = scene ? scene->findNodeByName(name) : nullptr;
    if (!node) {
        reason = "no node named '" + name + "' on the running scene" +
                 (scene && !scene->getName().empty() ? " '" + scene->getName() + "'" : "");
        return false;
    }
    const Size& size = node->getContentSize();
    // A node of 100x40 is touched at its own (50, 20), converted to world space. The point is
    // worked out once, before any frame runs, so the release lands on the same spot and `node` is
    // not used after the game may have removed it.
    Vec2 centre = node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
    return touch(int(InputEvent::Kind::TouchBegan), centre, reason) &&
           touch(int(InputEvent::Kind::TouchEnded), centre, reason);
}

bool TourPlayer::drag(const TourStep& step, std::string& reason)
{
    if (!touch(int(InputEvent::Kind::TouchBegan), step.from, reason)) {
        return false;
    }
    // 0.3 s gives 18 moves, the first at 1/18 of the way and the last exactly at `to`. With 0
    // moves the loop is skipped, so nothing divides by zero and the finger lifts at `to` straight
    // after the press.
    int moves = framesFor(step.seconds);
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        if (!touch(int(InputEvent::Kind::TouchMoved), step.from + (step.to - step.from) * t,
                   reason)) {
            return false;
        }
    }
    return touch(int(InputEvent::Kind::TouchEnded), step.to, reason);
}

bool TourPlayer::back(std::string& reason)
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyPressed;
    event.keyCode = kBackKeyCode;
    InputQueue::getInstance()->push(event);
    if (!frames(1, reason)) {
        return false;
    }
    // The same event is sent again with its key code kept, one frame after the press.
    event.kind = InputEvent::Kind::KeyReleased;
    InputQueue::getInstance()->push(event);
    return frames(1, reason);
}

bool TourPlayer::shot(const std::string& file, std::string& reason)
{
    // An empty folder leaves the path relative to the current one. `file` must be relative, as an
    // absolute path would replace the folder.
    std::filesystem::path path = std::filesystem::path(_shotsDir) / file;
    std::error_code ignored;
    // An error here can be ignored, because saving then fails and gives the reason.
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!saveFrameAsPng(Director::getInstance()->getOpenGLView(), path.string())) {
        reason = "cannot write the screenshot '" + path.string() + "'";
        return false;
    }
    return true;
}
