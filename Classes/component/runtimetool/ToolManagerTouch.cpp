// The tool manager's touch phases: which tool a touch drives, when Using starts (the 0.3 s
// hold, or more than 10 units of movement) and how a release or a cancel ends it.
#include "component/runtimetool/ToolManager.h"

#include "component/runtimetool/Tool.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

using namespace engine;

namespace {
const char* const kTag = "ToolManager";
// Total movement, in design units, after which a touch starts using its tool.
constexpr float kMoveThreshold = 10.f;
const char* const kCancelEvent = "cancel_current_tool";
} // namespace

bool ToolManager::ownsTouch(const Touch* touch) const
{
    return _touchId < 0 || (touch && touch->getID() == _touchId);
}

bool ToolManager::toolTouchBegin(Touch* touch, Event* event)
{
    if (!getParent()) {
        LOGE(kTag, "ToolManager 未注册...");
        return false;
    }
    if (_tools.empty() || !touch) return false;
    // One finger at a time: another finger that comes down while one holds a tool is ignored.
    if (_touchId >= 0 && touch->getID() != _touchId) return false;

    dropLeftOverTool();
    _currentTool = findTouchedTool(touch, event);
    _usingStarted = false;
    _activeMode = false;
    if (_currentTool && _activeTool && _activeTool != _currentTool) {
        _activeTool->setCurrentTouch(touch);
        exitActive();
    } else if (!_currentTool && _activeTool) {
        _activeMode = true;
        _currentTool = _activeTool;
    }
    Tool* tool = _currentTool;
    if (!tool) return false;

    _moveDistance = 0.f;
    _inUse = true;
    _savedZ = tool->getLocalZOrder();
    tool->setLocalZOrder(_maxZ + 1);
    tool->setCurrentTouch(touch);
    _touchId = touch->getID();
    if (!isToolCanUse()) {
        if (!_toolInScroll) refuseCurrentTool();
    } else {
        runPhase(tool, tool->getBeforeState(), _beforeNames);
        delayToExecuteMoveEffect();
    }
    // Claimed even when refused: the rest of the touch is ignored, not passed on.
    return true;
}

void ToolManager::dropLeftOverTool()
{
    Tool* leftOver = _currentTool;
    if (!leftOver) return;
    if (_eventDispatcher) _eventDispatcher->dispatchCustomEvent(kCancelEvent, leftOver);
    restoreZ(leftOver);
    // With the active mode of the touch that left it.
    executeEffect(leftOver, leftOver->getAfterState(), _afterNames, _activeMode);
    _currentTool = nullptr;
}

Tool* ToolManager::findTouchedTool(Touch* touch, Event* event)
{
    // Registration order decides between overlapping tools, not z.
    for (Tool* tool : Vector<Tool*>(_tools)) {
        if (tool->toolTouchBegin(touch, event)) return tool;
    }
    return nullptr;
}

void ToolManager::refuseCurrentTool()
{
    callWithCurrent(_notUseCallback);
    toolExitUse();
}

void ToolManager::toolTouchMove(Touch* touch, Event* event)
{
    if (!ownsTouch(touch) || !_currentTool || !_inUse) return;
    if (_moveDistance > kMoveThreshold || _usingStarted) {
        _currentTool->toolTouchMove(touch, event);
        _currentTool->executeLogicMove(touch);
        callWithCurrent(_moveCallback);
        return;
    }
    _moveDistance += touch->getDelta().length();
    if (_moveDistance <= kMoveThreshold) return;
    // The move that crosses the threshold starts using but does not move the tool.
    if (!isToolCanUse()) {
        if (!_toolInScroll) refuseCurrentTool();
    } else {
        startUsingByMove();
    }
}

void ToolManager::startUsingByMove()
{
    stopExecuteMoveEffect(true);
    _currentTool->executeLogicDown();
    callWithCurrent(_beginCallback);
    // The begin callback may have let the tool go.
    if (_currentTool) runPhase(_currentTool, _currentTool->getUsingState(), _usingNames);
}

void ToolManager::toolTouchEnd(Touch* touch, Event* event)
{
    if (!ownsTouch(touch)) return;
    _touchId = -1;
    _moveDistance = 0.f;
    Tool* tool = _currentTool;
    if (!tool || !_inUse) return;
    restoreZ(tool);
    tool->toolTouchEnd(touch, event);
    if (_usingStarted) {
        tool->executeLogicUp();
        runPhase(tool, tool->getAfterState(), _afterNames);
        callWithCurrent(_endCallback);
    } else {
        endTap();
    }
    releaseTouch(tool);
    _currentTool = nullptr;
}

void ToolManager::releaseTouch(Tool* tool)
{
    // The engine lets the touch go once it ended: an effect callback that runs later must find
    // no finger on the tool rather than a stale touch.
    if (_tools.contains(tool)) tool->setCurrentTouch(nullptr);
}

void ToolManager::endTap()
{
    if (!isToolCanUse()) {
        if (!_toolInScroll) refuseCurrentTool();
        return;
    }
    stopExecuteMoveEffect(true);
    _currentTool->executeLogicClick();
    callWithCurrent(_clickCallback);
    if (_currentTool) runPhase(_currentTool, _currentTool->getClickState(), _clickNames);
}

void ToolManager::toolTouchCancel(Touch* touch, Event* event)
{
    if (!ownsTouch(touch)) return;
    _touchId = -1;
    _moveDistance = 0.f;
    // A hold left running would fire into the next touch.
    stopExecuteMoveEffect(false);
    Tool* tool = _currentTool;
    if (!tool || !_inUse) return;
    // The logic ends whether or not using had started.
    tool->executeLogicUp();
    restoreZ(tool);
    tool->toolTouchEnd(touch, event);
    runPhase(tool, tool->getAfterState(), _afterNames);
    callWithCurrent(_endCallback);
    releaseTouch(tool);
    _currentTool = nullptr;
}
