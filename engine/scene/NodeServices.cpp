// The node's ties to the director's services: actions, schedules, event listeners and the
// shader state. A node holds each service for its whole life, so it can always detach.
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/GLProgramState.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

// Fills the three service pointers and takes a reference on each one that exists. The fields are
// overwritten without releasing earlier values, so a second call needs a detachFromServices() in
// between.
void Node::attachToServices()
{
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    _eventDispatcher = director->getEventDispatcher();
    // Held so a node that outlives a director reset still detaches from live services.
    if (_scheduler) _scheduler->retain();
    if (_actionManager) _actionManager->retain();
    if (_eventDispatcher) _eventDispatcher->retain();
}

// Undoes attachToServices() and drops the shader state too. Each service forgets this node before
// its reference is released, since that release may be the last one. Clearing the pointers makes a
// repeated call harmless and turns later calls such as runAction() or schedule() into quiet
// no-ops.
void Node::detachFromServices()
{
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
        _actionManager = nullptr;
    }
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
        _scheduler = nullptr;
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
        _eventDispatcher = nullptr;
    }
    if (_glProgramState) {
        _glProgramState->release();
        _glProgramState = nullptr;
    }
}

// A null touch gives Vec2::ZERO, which the caller can't tell from a touch exactly on the node's
// origin.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

// --- Stage --------------------------------------------------------------------------------

void Node::cleanup()
{
    // Unlike detachFromServices(), this keeps the service pointers, so the node can run actions
    // and schedule callbacks again afterwards.
    stopAllActions();
    unscheduleAllCallbacks();
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    forEachChildNow([](Node* child) { child->cleanup(); });
}

// Pauses this node alone; children are not visited. _running is left as it is, which is why
// runAction() also asks the scheduler whether the target is paused.
void Node::pause()
{
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this);
}

// --- Actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    // The action is returned even when it was not started, as for a null action or a node without
    // an action manager, so a non-null result doesn't prove that it runs.
    ENGINE_ASSERT(action != nullptr, "Node: runAction of a null action");
    if (!action || !_actionManager) return action;
    // A node paused by hand holds new actions too (the scheduler remembers the pause).
    bool paused = !_running || (_scheduler && _scheduler->isTargetPaused(this));
    _actionManager->addAction(action, this, paused);
    return action;
}

void Node::stopAllActions()
{
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // The action is removed by pointer without a check that it belongs to this node, whereas the
    // tag versions pass the node as the target.
    if (_actionManager && action) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Node: stopActionByTag with the invalid tag");
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const
{
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- Schedules ----------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    if (!_scheduler) return;
    // The lambda holds a plain `this` and doesn't keep the node alive, so the update must be
    // unscheduled before the node is destroyed; detachFromServices() does that. While the node
    // isn't running, the update is registered as paused.
    _scheduler->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

// The shorter overloads end in the five-argument one. This one passes interval 0, endless repeat
// and no delay.
void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.f, kRepeatForever, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, kRepeatForever, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key)
{
    // The key together with this node identifies the callback for unschedule() and isScheduled(),
    // so an empty one is refused by the assert. A missing scheduler or an empty callback is
    // ignored without a message.
    ENGINE_ASSERT(!key.empty(), "Node: schedule with an empty key");
    if (!_scheduler || !callback) return;
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    // Repeat 0 means a single run: scheduleOnce(f, 2.f, "k") becomes schedule(f, 0.f, 0, 2.f,
    // "k").
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    if (_scheduler) _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler && _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    // Also removes the per-frame update, as the scheduler is asked to drop everything held for
    // this target.
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

// --- Shader state -------------------------------------------------------------------------

void Node::setGLProgramState(GLProgramState* state)
{
    if (state == _glProgramState) return;
    // The new state is retained before the old one is released, in case the old one held the last
    // reference to it. The node owns one reference, given back here on replacement or in
    // detachFromServices(). Null just clears the state.
    if (state) state->retain();
    if (_glProgramState) _glProgramState->release();
    _glProgramState = state;
}

void Node::setGLProgram(GLProgram* program)
{
    setGLProgramState(program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr);
}

} // namespace engine
