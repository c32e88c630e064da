/*
 * Connects a tool screen to its two sources of calls: the tool manager's callbacks and the custom
 * logic events. Each init variant loads its layout first and then runs finishInit, which builds
 * the model and subscribes to the events. The callbacks are installed on every entry instead,
 * because the manager is shared between screens. Both routes end in virtual hooks, so a subclass
 * overrides hooks and registers nothing itself.
 */
#include "module/ToolScreenLayer.h"

#include "component/runtimetool/ToolManager.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"

using namespace engine;

ToolScreenLayer::~ToolScreenLayer()
{
    EventDispatcher* events = getEventDispatcher();
    // The listeners capture this, so they must leave the dispatcher before the object is gone. The
    // pointers are null when init failed early.
    for (EventListenerCustom* listener : {_logicDoneListener, _logicBeginListener, _logicMoveListener}) {
        if (!listener) continue;
        // Retained, so removing it is safe even after the dispatcher let go of it on a reset.
        if (events) events->removeEventListener(listener);
        listener->release();
    }
}

bool ToolScreenLayer::initWithFile(const std::string& path)
{
    // If the layout fails to load, finishInit is skipped and no model hook runs.
    return StudioLayer::initWithFile(path) && finishInit();
}

bool ToolScreenLayer::initWithCSBFile(const std::string& path)
{
    return StudioLayer::initWithCSBFile(path) && finishInit();
}

bool ToolScreenLayer::initWithNoFile() { return StudioLayer::init() && finishInit(); }

bool ToolScreenLayer::finishInit()
{
    // The model steps come before the subscriptions, so no logic event reaches a hook while the
    // model is still being built.
    initModel();
    replaceModel();
    preHideModel();
    EventDispatcher* events = getEventDispatcher();
    if (!events) return false;
    _logicDoneListener = events->addCustomEventListener("logic_done", [this](EventCustom* e) { logicDone(e); });
    _logicBeginListener = events->addCustomEventListener("logic_begin", [this](EventCustom* e) { logicBegin(e); });
    _logicMoveListener = events->addCustomEventListener("logic_move", [this](EventCustom* e) { logicMove(e); });
    for (EventListenerCustom* listener : {_logicDoneListener, _logicBeginListener, _logicMoveListener}) {
        if (listener) listener->retain();
    }
    return true;
}

void ToolScreenLayer::onEnter()
{
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    // Setting these again replaces what another screen installed while this one was off the stage.
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setTouchToolCallback([this](Tool* tool) { return touchTool(tool); });
    manager->setToolNotUseCallback([this](Tool* tool) { toolCanNotUse(tool); });
}
