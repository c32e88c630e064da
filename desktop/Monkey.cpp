/*
 * Draws random events from one seeded number stream and plays them through the game's input queue,
 * the host and the application's background calls. play() repeats one cycle: wait some frames,
 * draw an action whole, write its line, perform it. Game time passes through frames() alone, and a
 * false from it travels back up through each step to end the play. The order of draws is the
 * replay: an added, dropped or moved draw changes what a seed does from there on.
 */
#include "Monkey.h"

#include "CrashGuard.h"

#include "host/jvm/HostControl.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace engine;

namespace {
// The back key as the window reports Escape and Backspace.
constexpr int kBackKeyCode = 6;
// Frames between two events: 0 to 0.25 s of game time, a quick player's pace.
constexpr int kMostFramesBetween = 15;

// How often each kind is drawn, out of the sum.
struct Weight {
    // An int because Monkey::Kind is private and out of reach here; draw() casts it back.
    int kind;
    int weight;
};

// Joined with an event below into a name such as "banner.expanded".
const char* const kAdverts[] = {"banner", "interstitial", "nativeads"};
// Shown, closed, failed.
const char* const kAdvertEvents[] = {"expanded", "collapsed", "failed"};

// A hidden node hides its whole subtree, so the walk stops there; a widget with touch off is
// skipped, but its children are still visited. Parents come before children, and this fixed order
// lets the same random index find the same widget in a replay.
void collectWidgets(Node* node, std::vector<ui::Widget*>& out)
{
    if (!node->isVisible()) {
        return;
    }
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (widget && widget->isTouchEnabled()) {
        out.push_back(widget);
    }
    for (Node* child : node->getChildren()) {
        collectWidgets(child, out);
    }
}

Vec2 centreOf(const Node& node)
{
    const Size& size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

// Queues the input and plays no frame, so several calls can land in one frame.
void pushTouch(InputEvent::Kind kind, const Vec2& point, int id)
{
    InputEvent event;
    event.kind = kind;
    event.id = id;
    event.location = point;
    InputQueue::getInstance()->push(event);
}

// Goes past stdio's buffer, so the line is out even if the event that follows crashes the process.
void writeLine(const std::string& line)
{
    std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}
} // namespace

Monkey::Monkey(uint64_t seed, std::function<bool()> frame) : _state(seed), _frame(std::move(frame)) {}

// splitmix64: small, fast and the same on every platform, so a seed replays anywhere.
uint64_t Monkey::next()
{
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Zero or less gives 0 without taking a number from the stream.
int Monkey::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

float Monkey::between(float low, float high)
{
    // A double holds the top 53 bits exactly, so unit lies in [0, 1); the cast to float below may
    // round it up to 1, so high itself can come out.
    double unit = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
    return low + static_cast<float>(unit) * (high - low);
}

Vec2 Monkey::randomPoint()
{
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size size = director->getVisibleSize();
    // Whole design units keep the lines short and the replay exact.
    return Vec2(static_cast<float>(static_cast<int>(origin.x + between(0.f, size.width))),
                static_cast<float>(static_cast<int>(origin.y + between(0.f, size.height))));
}

Monkey::Result Monkey::play(int events)
{
    Result result;
    for (int i = 0; i < events; ++i) {
        if (!frames(below(kMostFramesBetween + 1))) {
            result.gameEnded = true;
            return result;
        }
        Action action = draw();
        std::string line = "monkey: event " + std::to_string(i + 1) + " frame " +
                           std::to_string(_frameCount) + ": " + describe(action);
        writeLine(line);
        CrashGuard::noteEvent(line);
        // Counted before it is performed: a game that ends during event 5 gives played 5, one that
        // ends in the wait before it gives 4.
        ++result.played;
        if (!perform(action)) {
            result.gameEnded = true;
            return result;
        }
    }
    return result;
}

Monkey::Action Monkey::draw()
{
    static const Weight weights[] = {
        {int(Kind::TapPoint), 22}, {int(Kind::TapWidget), 30}, {int(Kind::Drag), 12},
        {int(Kind::TwoFingers), 6}, {int(Kind::Back), 2}, {int(Kind::Background), 3},
        {int(Kind::HostEvent), 15},
    };
    int total = 0;
    for (const Weight& w : weights) {
        total += w.weight;
    }
    // The weights add up to 90. A pick of 60 passes TapPoint (60 - 22 = 38) and TapWidget (38 - 30
    // = 8), and 8 is below 12, so it is a Drag.
    int pick = below(total);
    Action action;
    for (const Weight& w : weights) {
        if (pick < w.weight) {
            action.kind = static_cast<Kind>(w.kind);
            break;
        }
        pick -= w.weight;
    }
    switch (action.kind) {
    case Kind::TapWidget: {
        std::vector<ui::Widget*> widgets;
        Scene* running = Director::getInstance()->getRunningScene();
        // During a transition touches are off: nothing on it is worth aiming at.
        if (running && !dynamic_cast<TransitionScene*>(running)) {
            collectWidgets(running, widgets);
        }
        if (!widgets.empty()) {
            ui::Widget* widget = widgets[static_cast<size_t>(below(int(widgets.size())))];
            // Name and point are copied, so the action holds no pointer to a widget that may be
            // gone when it is played.
            action.name = widget->getName().empty() ? "(unnamed)" : widget->getName();
            action.from = centreOf(*widget);
            break;
        }
        // With no widget to aim at the kind changes too, so the written line says what is really
        // done.
        action.kind = Kind::TapPoint;
        action.from = randomPoint();
        break;
    }
    case Kind::TapPoint:
        action.from = randomPoint();
        break;
    case Kind::Drag:
        action.from = randomPoint();
        action.to = randomPoint();
        // 2 to 20 moves, one a frame; with press and release a drag takes 4 to 22 frames.
        action.frames = 2 + below(19);
        break;
    case Kind::TwoFingers:
        action.from = randomPoint();
        action.to = randomPoint();
        action.secondFrom = randomPoint();
        action.secondTo = randomPoint();
        action.frames = 1 + below(12);
        action.secondLiftsFirst = below(2) == 1;
        break;
    case Kind::Back:
        break;
    case Kind::Background:
        // 6 to 120 frames, 0.1 to 2 s of game time.
        action.frames = 6 + below(115);
        break;
    case Kind::HostEvent:
        drawHostEvent(action);
        break;
    }
    return action;
}

void Monkey::drawHostEvent(Action& action)
{
    // 0 to 2 pick the advert event of that index, 3 a permission answer and 4 the download notice,
    // so on average three host events in five are adverts.
    int which = below(5);
    if (which < 3) {
        const char* advert = kAdverts[below(3)];
        const char* event = kAdvertEvents[which];
        action.name = std::string(advert) + "." + event;
        if (which == 2) {
            action.arg = "no fill";
        }
    } else if (which == 3) {
        action.name = "permission.answer";
        action.arg = std::to_string(below(4)) + "," + (below(2) ? "true" : "false");
    } else {
        action.name = "moregames.downloaded";
    }
}

std::string Monkey::describe(const Action& a)
{
    auto point = [](const Vec2& p) {
        char text[48];
        std::snprintf(text, sizeof(text), "%.0f %.0f", p.x, p.y);
        return std::string(text);
    };
    switch (a.kind) {
    case Kind::TapPoint:
        return "tap " + point(a.from);
    case Kind::TapWidget:
        return "tap widget '" + a.name + "' at " + point(a.from);
    case Kind::Drag:
        return "drag " + point(a.from) + " to " + point(a.to) + " in " + std::to_string(a.frames) +
               " moves";
    case Kind::TwoFingers:
        return "two fingers " + point(a.from) + " to " + point(a.to) + " and " +
               point(a.secondFrom) + " to " + point(a.secondTo) + " in " +
               std::to_string(a.frames) + " moves" + (a.secondLiftsFirst ? ", second lifts first" : "");
    case Kind::Back:
        return "back key";
    case Kind::Background:
        return "background for " + std::to_string(a.frames) + " frames";
    case Kind::HostEvent:
        return "host " + a.name + (a.arg.empty() ? "" : " " + a.arg);
    }
    return "";
}

bool Monkey::perform(const Action& a)
{
    switch (a.kind) {
    case Kind::TapPoint:
    case Kind::TapWidget:
        // Press and release take a frame each at the same point; if the game ends on the press, no
        // release is sent.
        return touch(InputEvent::Kind::TouchBegan, a.from, 0) &&
               touch(InputEvent::Kind::TouchEnded, a.from, 0);
    case Kind::Drag:
        return drag(a);
    case Kind::TwoFingers:
        return twoFingers(a);
    case Kind::Back:
        return back();
    case Kind::Background:
        return background(a);
    case Kind::HostEvent:
        // The host queues it; the next frame's pump delivers it through the game's natives.
        host::post(a.name, a.arg);
        return frames(1);
    }
    return true;
}

bool Monkey::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Counts the monkey's own frames, those inside events included; frames played before it,
        // such as the launch splash, are not in it.
        ++_frameCount;
        if (!_frame()) {
            return false;
        }
    }
    return true;
}

bool Monkey::touch(InputEvent::Kind kind, const Vec2& point, int id)
{
    pushTouch(kind, point, id);
    return frames(1);
}

bool Monkey::drag(const Action& a)
{
    if (!touch(InputEvent::Kind::TouchBegan, a.from, 0)) {
        return false;
    }
    for (int i = 1; i <= a.frames; ++i) {
        // t ends at exactly 1, so the last move reaches a.to before the release there. From x 100
        // to 200 in 4 moves gives 125, 150, 175, 200.
        float t = static_cast<float>(i) / static_cast<float>(a.frames);
        if (!touch(InputEvent::Kind::TouchMoved, a.from + (a.to - a.from) * t, 0)) {
            return false;
        }
    }
    return touch(InputEvent::Kind::TouchEnded, a.to, 0);
}

bool Monkey::twoFingers(const Action& a)
{
    // The first finger's input goes in the same frame as the second's.
    pushTouch(InputEvent::Kind::TouchBegan, a.from, 0);
    if (!touch(InputEvent::Kind::TouchBegan, a.secondFrom, 1)) {
        return false;
    }
    for (int i = 1; i <= a.frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(a.frames);
        pushTouch(InputEvent::Kind::TouchMoved, a.from + (a.to - a.from) * t, 0);
        if (!touch(InputEvent::Kind::TouchMoved, a.secondFrom + (a.secondTo - a.secondFrom) * t, 1)) {
            return false;
        }
    }
    // The fingers lift in separate frames, so for one frame a single finger is still down after
    // the two-finger gesture.
    if (a.secondLiftsFirst) {
        return touch(InputEvent::Kind::TouchEnded, a.secondTo, 1) &&
               touch(InputEvent::Kind::TouchEnded, a.to, 0);
    }
    return touch(InputEvent::Kind::TouchEnded, a.to, 0) &&
           touch(InputEvent::Kind::TouchEnded, a.secondTo, 1);
}

bool Monkey::back()
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyPressed;
    event.keyCode = kBackKeyCode;
    InputQueue::getInstance()->push(event);
    if (!frames(1)) {
        return false;
    }
    // The same event goes again with its key code kept, and the release gets a frame of its own.
    event.kind = InputEvent::Kind::KeyReleased;
    InputQueue::getInstance()->push(event);
    return frames(1);
}

bool Monkey::background(const Action& a)
{
    Application* app = Application::getInstance();
    if (!app) {
        return frames(a.frames);
    }
    // As the host does when the player leaves the game and comes back: the frames go on
    // (host events still arrive) while the director stands still.
    app->applicationDidEnterBackground();
    bool running = frames(a.frames);
    // Called even when the game ended in the background, so the two calls stay paired; the extra
    // frame is then skipped.
    app->applicationWillEnterForeground();
    return running && frames(1);
}
