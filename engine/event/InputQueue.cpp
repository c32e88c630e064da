/*
 * Guards one shared vector of events with a mutex, so that threads can push while another takes or
 * clears.
 */
#include "engine/event/InputQueue.h"

namespace engine {

InputQueue* InputQueue::getInstance()
{
    static InputQueue instance;
    return &instance;
}

void InputQueue::push(const InputEvent& event)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _events.push_back(event);
}

std::vector<InputEvent> InputQueue::takeAll()
{
    std::vector<InputEvent> taken;
    std::lock_guard<std::mutex> lock(_mutex);
    // The swap empties the queue without copying events; a later push waits for the next takeAll.
    taken.swap(_events);
    return taken;
}

void InputQueue::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _events.clear();
}

} // namespace engine
