#pragma once
// What the tool screens' module layers share: the three logic-event listeners they hold while
// they live ("logic_done", "logic_begin", "logic_move"), and the tool callbacks they install in
// the tool manager every time they enter the stage.

#include "component/runtimetool/ToolManager.h"

#include <functional>
#include <initializer_list>

namespace engine {
class EventCustom;
class EventDispatcher;
class EventListenerCustom;
class Node;
} // namespace engine

class ToolPageControl;

namespace toolscreen {

using EventHandler = std::function<void(engine::EventCustom*)>;

// Adds the three listeners, each retained (so removing it later is safe even after the
// dispatcher let go of it on a reset); false, adding nothing, without a dispatcher.
bool listenToLogicEvents(engine::EventDispatcher* events, engine::EventListenerCustom*& done,
                         engine::EventListenerCustom*& begin, engine::EventListenerCustom*& move,
                         const EventHandler& onDone, const EventHandler& onBegin, const EventHandler& onMove);
// Removes the listeners from the dispatcher (when there is one) and releases them; null ones
// are skipped.
void stopListening(engine::EventDispatcher* events, std::initializer_list<engine::EventListenerCustom*> listeners);

// The begin, move, end, touchTool and notUse callbacks of the tool manager (not the click).
void installToolCallbacks(const ToolManager::ToolCallback& begin, const ToolManager::ToolCallback& move,
                          const ToolManager::ToolCallback& end, const ToolManager::TouchToolCallback& touchTool,
                          const ToolManager::ToolCallback& notUse);

// Starts the tool manager afresh for a new screen: no tools, no callbacks, touches taken on
// `stage` at z 49 (the tools' own layer).
void resetToolManager(engine::Node* stage);

// Puts the tool pager on the dressing table "make_table" under `root` (z 50), centred at its
// bottom on any screen width, at `page` with the two page dots. Without the table the pager is
// left out and `screen`'s layout `layout` is named in the log; false then.
bool placePagerOnTable(ToolPageControl* pager, engine::Node* root, int page, const char* screen, const char* layout);

} // namespace toolscreen
