#pragma once
// Random play from a seed: taps at random points and on random visible widgets, drags,
// two-finger touches, the back key, the application sent to background and back, and host
// events (adverts shown, closed and failed, permission answers, the icon-download notice),
// at random intervals of game time. The same seed on the same build plays the same events.
// Each event is written to stdout as one line before it is played, and to the crash guard.

#include "engine/base/Vec2.h"
#include "engine/event/InputQueue.h"

#include <cstdint>
#include <functional>
#include <string>

class Monkey {
public:
    struct Result {
        int played = 0;
        // The game ended on its own (the player's quit answer) before every event was played.
        bool gameEnded = false;
    };

    // `frame` advances the game by one 1/60 s frame; false once the game has ended.
    Monkey(uint64_t seed, std::function<bool()> frame);

    Result play(int events);

private:
    enum class Kind { TapPoint, TapWidget, Drag, TwoFingers, Back, Background, HostEvent };

    // One event, drawn in full before it is played, so its line says exactly what is done.
    struct Action {
        Kind kind = Kind::TapPoint;
        engine::Vec2 from, to;            // first finger
        engine::Vec2 secondFrom, secondTo; // second finger
        int frames = 0;                   // drag moves, background frames
        bool secondLiftsFirst = false;
        std::string name;                 // the widget tapped, the host event
        std::string arg;                  // the host event's argument
    };

    uint64_t next();
    int below(int n); // uniform in [0, n)
    float between(float low, float high);
    engine::Vec2 randomPoint();

    Action draw();
    void drawHostEvent(Action& action);
    static std::string describe(const Action& action);
    bool perform(const Action& action);

    // Each step pushes input or calls the host and plays frames; false once the game ended.
    bool frames(int count);
    bool touch(engine::InputEvent::Kind kind, const engine::Vec2& point, int id);
    bool drag(const Action& action);
    bool twoFingers(const Action& action);
    bool back();
    bool background(const Action& action);

    uint64_t _state;
    std::function<bool()> _frame;
    long _frameCount = 0;
};
