#pragma once
// Raw input waiting for the next frame. Any thread (the window's event pump, the host's
// input thread, a test) pushes; the director takes everything at the start of a frame and
// hands it to the event dispatcher on the main thread.

#include "engine/base/Vec2.h"

#include <mutex>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind = Kind::TouchBegan;
    int id = 0;
    Vec2 location;  // design coordinates, y up
    int keyCode = 0;
};

class InputQueue {
public:
    static InputQueue* getInstance();

    void push(const InputEvent& event);
    // Everything pushed so far, oldest first; the queue is empty afterwards.
    std::vector<InputEvent> takeAll();
    void clear();

private:
    InputQueue() = default;

    std::mutex _mutex;
    std::vector<InputEvent> _events;
};

} // namespace engine
