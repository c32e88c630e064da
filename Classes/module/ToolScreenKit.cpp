#include "module/ToolScreenKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"

using namespace engine;

namespace toolscreen {

bool listenToLogicEvents(EventDispatcher* events, EventListenerCustom*& done, EventListenerCustom*& begin,
                         EventListenerCustom*& move, const EventHandler& onDone, const EventHandler& onBegin,
                         const EventHandler& onMove)
{
    if (!events) return false;
    done = events->addCustomEventListener("logic_done", onDone);
    begin = events->addCustomEventListener("logic_begin", onBegin);
    move = events->addCustomEventListener("logic_move", onMove);
    for (EventListenerCustom* listener : {done, begin, move}) {
        if (listener) listener->retain();
    }
    return true;
}

void stopListening(EventDispatcher* events, std::initializer_list<EventListenerCustom*> listeners)
{
    for (EventListenerCustom* listener : listeners) {
        if (!listener) continue;
        if (events) events->removeEventListener(listener);
        listener->release();
    }
}

void installToolCallbacks(const ToolManager::ToolCallback& begin, const ToolManager::ToolCallback& move,
                          const ToolManager::ToolCallback& end, const ToolManager::TouchToolCallback& touchTool,
                          const ToolManager::ToolCallback& notUse)
{
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback(begin);
    manager->setToolMoveCallback(move);
    manager->setToolEndCallback(end);
    manager->setTouchToolCallback(touchTool);
    manager->setToolNotUseCallback(notUse);
}

} // namespace toolscreen
