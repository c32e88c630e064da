/*
 * Runs the tools of a scene: it takes the touches, knows the current and the active tool, and
 * starts the effects and logics of each phase. Tables hand over class names, which become indexes
 * in one list per phase; when a phase runs, the index leads back to the name and RuntimeFactory
 * makes a new object from it. registerManager() has to come before registerTool(), because a
 * tool's logic is bound to the manager's parent. A touch reaches the Using phase through a hold
 * timer, and the After phase runs when a tool is left.
 */
#include "component/runtimetool/ToolManager.h"

#include "component/runtimetool/Effect.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/RuntimeFactory.h"
#include "component/runtimetool/Tool.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include <algorithm>

using namespace engine;

namespace {
const char* const kTag = "ToolManager";
// Scheduling and cancelling must use the same key, or a cancelled hold would still fire.
const char* const kHoldKey = "ToolManager.executeMoveEffect";
constexpr float kHoldSeconds = 0.3f;
// Handled before the registry lookup, so it needs no class. The registered BeforeEffect_None is
// another name and does go through the lookup.
const char* const kNoEffect = "none";

ToolManager* s_instance = nullptr;

// Returns the index of a name and appends it when it is new; existing names keep their place, so
// indexes already stored in tools stay valid. Starting from an empty list, "none" gives 0,
// "After_1" gives 1, and "none" again gives 0.
int indexOf(std::vector<std::string>& names, const std::string& name)
{
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

bool inRange(int index, const std::vector<std::string>& names)
{
    return index >= 0 && index < static_cast<int>(names.size());
}
} // namespace

ToolManager* ToolManager::create()
{
    auto* manager = new ToolManager();
    return autoreleaseOrDelete(manager, manager->init());
}

ToolManager* ToolManager::getInstance()
{
    if (!s_instance) {
        // When init() fails this stays null, and the next call tries again.
        s_instance = create();
        if (s_instance) s_instance->retain(); // held by the manager itself until releaseManager
    }
    return s_instance;
}

void ToolManager::releaseManager()
{
    if (!s_instance) return;
    ToolManager* manager = s_instance;
    // Cleared before the teardown, so a getInstance() call made during it does not return the
    // manager being released. The retain from getInstance() keeps the object alive until the last
    // line, even after clear() has taken it off its parent.
    s_instance = nullptr;
    if (manager->getParent()) manager->clear(true);
    manager->clearToolfnCall();
    manager->release();
}

bool ToolManager::init()
{
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

ToolManager::~ToolManager()
{
    // The check leaves the shared pointer alone when another manager holds that place.
    if (s_instance == this) s_instance = nullptr;
}

void ToolManager::registerManager(Node* parent, int z)
{
    // A second registration stops here, before another listener is added; clear() must come first.
    if (getParent()) {
        ENGINE_ASSERT(false, "ToolManager 已注册,要重新注册请先调用clear()");
        return;
    }
    if (!parent) return;
    parent->addChild(this, z);
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch that toolTouchBegin() accepts is not passed on to listeners behind this one.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return toolTouchBegin(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { toolTouchMove(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { toolTouchEnd(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { toolTouchCancel(touch, event); };
    if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

// Takes the manager out of the scene without resetting its tools or touch state, which clear()
// does.
void ToolManager::unregisterManager() { removeFromParent(); }

void ToolManager::clear(bool forgetTools)
{
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    unschedule(kHoldKey);
    removeFromParent();
    // Tools that are kept stay in the list, so registering one of them again returns early in
    // registerTool() and runs neither refreshLogic() nor its Default effect.
    if (forgetTools) _tools.clear();
    _activeTool = nullptr;
    _currentTool = nullptr;
    _touchId = -1;
}

void ToolManager::registerTool(Tool* tool)
{
    if (!getParent()) {
        LOGE(kTag, "ToolManager 未注册...");
        return;
    }
    if (!tool || _tools.contains(tool)) return;
    _tools.pushBack(tool);
    // The logic is made before the Default effect runs, so the effect meets a tool whose logic is
    // already set when one could be made.
    tool->refreshLogic(tool->getLogicCode());
    executeEffect(tool, tool->getDefaultState(), _defaultNames, false);
    _maxZ = std::max(_maxZ, tool->getLocalZOrder());
}

// Each phase has its own list, so the same name can have different indexes in two of them, and an
// index is valid only with the list that gave it.
int ToolManager::addDefaultEffect(const std::string& name) { return indexOf(_defaultNames, name); }
int ToolManager::addBeforeEffect(const std::string& name) { return indexOf(_beforeNames, name); }
int ToolManager::addUsingEffect(const std::string& name) { return indexOf(_usingNames, name); }
int ToolManager::addAfterEffect(const std::string& name) { return indexOf(_afterNames, name); }
int ToolManager::addClickEffect(const std::string& name) { return indexOf(_clickNames, name); }
int ToolManager::addLogic(const std::string& name) { return indexOf(_logicNames, name); }

// Makes a new logic on each call, so tools do not share one. The result is null for a bad index,
// an unknown name or a class that is not an OperateLogic; the caller retains what it wants to
// keep.
OperateLogic* ToolManager::getLogic(int index)
{
    if (!inRange(index, _logicNames)) {
        LOGE(kTag, "无效的逻辑处理下标:%d", index);
        return nullptr;
    }
    return RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(_logicNames[static_cast<size_t>(index)]);
}

void ToolManager::executeEffect(Tool* tool, int index, const std::vector<std::string>& names, bool activeMode)
{
    if (!inRange(index, names)) {
        LOGE(kTag, "无效的效果下标:%d", index);
        return;
    }
    const std::string& name = names[static_cast<size_t>(index)];
    if (name == kNoEffect) {
        LOGD(kTag, "无效果");
        return;
    }
    // A locked tool is skipped without a log line. This affects callers that unlock a tool: the
    // unlocking has to come before the effect if the effect is meant to run.
    if (!tool || tool->isActionLock()) return;
    // A name of another kind (a logic in an effect column) is not found either.
    Effect* effect = RuntimeFactory::getInstance()->getRuntimeByName<Effect>(name);
    if (!effect) {
        LOGE(kTag, "没有找到名为%s的效果", name.c_str());
        return;
    }
    effect->execute(tool, activeMode);
}

void ToolManager::clearToolfnCall()
{
    _beginCallback = nullptr;
    _moveCallback = nullptr;
    _endCallback = nullptr;
    _clickCallback = nullptr;
    _touchToolCallback = nullptr;
    _notUseCallback = nullptr;
}

// Both pointers are dropped before the logic and the effect are called, so code that calls back
// into the manager no longer sees the tool as active, and a nested call ends at the null check.
// The logic's up phase comes before the After effect because it reads the use sprite's position,
// which an effect can change.
void ToolManager::exitActive()
{
    Tool* former = _activeTool;
    if (_currentTool && _currentTool == _activeTool) _currentTool = nullptr;
    _activeTool = nullptr;
    if (!former) return;
    former->executeLogicUp();
    executeEffect(former, former->getAfterState(), _afterNames, _activeMode);
}

bool ToolManager::isToolCanUse()
{
    // Without a callback each tool may be used. With one, _currentTool must already be the tool in
    // question.
    if (!_touchToolCallback) return true;
    return _touchToolCallback(_currentTool);
}

void ToolManager::toolEnterUse() { _inUse = true; }

// Ends the use but keeps the tool as the current one, unlike toolExit(). The lock is lifted last,
// so a tool that arrives locked gets no After effect here and becomes usable again.
void ToolManager::toolExitUse()
{
    _inUse = false;
    Tool* tool = _currentTool;
    if (!tool) return;
    restoreZ(tool);
    executeEffect(tool, tool->getAfterState(), _afterNames, _activeMode);
    tool->setActionLock(false);
}

void ToolManager::toolExit(bool runAfter)
{
    _inUse = false;
    Tool* tool = _currentTool;
    if (tool) {
        restoreZ(tool);
        if (runAfter) executeEffect(tool, tool->getAfterState(), _afterNames, _activeMode);
    }
    // The tool's lock is left as it is; only the manager's hold on the tool ends.
    _currentTool = nullptr;
}

void ToolManager::delayToExecuteMoveEffect()
{
    _usingStarted = false;
    // Scheduling the key again restarts the timer, so a new touch always waits the full hold.
    unschedule(kHoldKey);
    scheduleOnce([this](float dt) { executeMoveEffect(dt); }, kHoldSeconds, kHoldKey);
}

void ToolManager::stopExecuteMoveEffect(bool markStarted)
{
    unschedule(kHoldKey);
    // Marks the Using phase as started without running executeMoveEffect(), for a caller that
    // handles the start itself.
    if (markStarted) _usingStarted = true;
}

void ToolManager::executeMoveEffect(float dt)
{
    // The local pointer lets both steps work on the same tool even if the logic or the effect
    // changes _currentTool. The flag is set before either runs, so they already see the phase as
    // started.
    Tool* tool = _currentTool;
    if (!tool) return;
    _usingStarted = true;
    tool->executeLogicDown();
    runPhase(tool, tool->getUsingState(), _usingNames);
    // The Using effect may have unlatched the active tool and with it the current one.
    callWithCurrent(_beginCallback);
}

void ToolManager::restoreZ(Tool* tool)
{
    // There is one saved z for the whole manager, so it has to belong to the tool passed in.
    if (tool) tool->setLocalZOrder(_savedZ);
}

void ToolManager::callWithCurrent(const ToolCallback& callback)
{
    if (callback && _currentTool) callback(_currentTool);
}

void ToolManager::runPhase(Tool* tool, int index, const std::vector<std::string>& names)
{
    // Passes on the current mode, whereas registerTool() runs the Default effect with false.
    executeEffect(tool, index, names, _activeMode);
}
