/*
 * Keeps one element per node, found through _index and stepped in list order, with a slot for each
 * action. Removal has two phases: removeSlot() and dropElement() empty slots and mark the element
 * dirty, then compact() erases what is empty and releases the node. While update() runs, compact()
 * returns at once, so element pointers and slot indices hold even when actions add or remove
 * others; the tidying follows at the end of the update.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <iterator>

namespace engine {

ActionManager::ActionManager() = default;

// Actions and nodes are held through plain retain() calls, so destroying the containers alone
// would not give them back.
ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action, "ActionManager: addAction without an action");
    ENGINE_ASSERT(target, "ActionManager: addAction without a target");
    if (!action || !target) return;

    // One instance drives one node at a time (each run keeps its own progress): clone it.
    if (action->getTarget()) {
        ENGINE_ASSERT(false, "ActionManager: the action is already running; run a clone instead");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        element = &_elements.emplace_back(&_pool);
        element->position = std::prev(_elements.end());
        element->target = target;
        element->paused = paused;
        target->retain();
        _index[target] = element;
    }
    // Retained and listed before it starts, so code called from startWithTarget() already finds
    // the action in the manager. During an update the slot is marked fresh, and stepElement()
    // passes over it.
    action->retain();
    element->slots.push_back(Slot{action, _inUpdate});
    action->startWithTarget(target);
}

// Empties the slot before stopping the action, so a second removal of the same action made from
// within stop() no longer finds it. The manager's reference goes last because stop() still needs
// the object. The slot itself remains, as null, until compact().
void ActionManager::removeSlot(Element* element, size_t index)
{
    Action* action = element->slots[index].action;
    if (!action) return;
    element->slots[index].action = nullptr;
    markDirty(element);
    action->stop();
    action->release();
}

// Takes the element out of the index before its actions stop: an action added to the same node
// from a stop() then gets a new element instead of joining this one. The node stays retained until
// compact().
void ActionManager::dropElement(Element* element)
{
    if (element->dead) return;
    element->dead = true;
    markDirty(element);
    auto it = _index.find(element->target);
    if (it != _index.end() && it->second == element) _index.erase(it);
    for (size_t i = 0; i < element->slots.size(); ++i) removeSlot(element, i);
}

void ActionManager::markDirty(Element* element)
{
    // One entry per element at most; compact() may erase the element on the first, and a second
    // would then dangle.
    if (element->dirty) return;
    element->dirty = true;
    _dirty.push_back(element);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* element = target ? findElement(target) : nullptr;
    // The original target may be stale (the action ended and was run elsewhere): search.
    auto search = [action](Element* e) {
        for (size_t i = 0; i < e->slots.size(); ++i) {
            if (e->slots[i].action == action) return static_cast<long>(i);
        }
        return -1L;
    };
    long index = element ? search(element) : -1;
    if (index < 0) {
        element = nullptr;
        for (auto& e : _elements) {
            // A dead element is already being emptied by dropElement().
            if (e.dead) continue;
            index = search(&e);
            if (index >= 0) {
                element = &e;
                break;
            }
        }
    }
    if (!element) return;
    removeSlot(element, static_cast<size_t>(index));
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    dropElement(element);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) {
            removeSlot(element, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) removeSlot(element, i);
    }
    compact();
}

void ActionManager::removeAllActions()
{
    std::vector<Element*> all;
    for (auto& element : _elements) all.push_back(&element);
    for (Element* element : all) dropElement(element);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = findElement(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = findElement(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const Slot& s) { return s.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    size_t count = 0;
    for (const auto& element : _elements) {
        // The count looks the element up by node. A node dropped and given a new action within one
        // update has two elements here, and without this test the new one would be counted twice.
        if (!element.dead) count += getNumberOfRunningActionsInTarget(element.target);
    }
    return count;
}

// The flag lives in the element, so pausing a node without actions does nothing, and the pause is
// forgotten once its last action is gone.
void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = findElement(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    if (_inUpdate) {
        LOGE("Action", "ActionManager: update called from inside an update; ignored");
        return;
    }
    _inUpdate = true;
    // Actions may append elements while this loop runs; the snapshot leaves those for the next
    // update.
    std::vector<Element*> snapshot;
    snapshot.reserve(_elements.size());
    for (auto& element : _elements) snapshot.push_back(&element);
    for (Element* element : snapshot) {
        if (element->dead) continue;
        if (element->target->getReferenceCount() == 1) {
            // Only this manager still holds the node: its owner is gone, and so are its actions.
            dropElement(element);
            continue;
        }
        if (!element->paused) stepElement(element, dt);
    }
    // Cleared before compact(), which would otherwise return without tidying.
    _inUpdate = false;
    for (auto& element : _elements) {
        for (Slot& slot : element.slots) slot.fresh = false;
    }
    compact();
}

void ActionManager::stepElement(Element* element, float dt)
{
    // Fixed up front, so actions added to this node meanwhile are not reached. Slots are read by
    // index each time because such an addition can move the vector's storage.
    const size_t count = element->slots.size();
    for (size_t i = 0; i < count; ++i) {
        Action* action = element->slots[i].action;
        if (!action || element->slots[i].fresh) continue;
        // The action may remove itself in step(), which drops the manager's reference; this one
        // keeps it alive for the isDone() call below.
        RefPtr<Action> keep(action);
        action->step(dt);
        if (element->dead) return;
        // If the slot no longer holds the action, it was removed during its step and has been
        // stopped already.
        if (element->slots[i].action == action && action->isDone()) removeSlot(element, i);
        // The action may have paused its own node: the rest waits too.
        if (element->paused) return;
    }
}

void ActionManager::compact()
{
    if (_inUpdate) return;
    // Only the elements that lost slots are visited, so a removal costs the same however many
    // targets run actions. Releasing a node can destroy it and call back in here: by then its
    // element has left every list, and the elements still listed are consistent.
    while (!_dirty.empty()) {
        Element* element = _dirty.back();
        _dirty.pop_back();
        element->dirty = false;
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [](const Slot& s) { return s.action == nullptr; }),
                    slots.end());
        // An element that ran out of actions dies here without passing through dropElement(), so
        // it has to leave the index here as well.
        if (slots.empty() && !element->dead) {
            element->dead = true;
            auto it = _index.find(element->target);
            if (it != _index.end() && it->second == element) _index.erase(it);
        }
        if (!element->dead) continue;
        // Copied out first, since the erase destroys the element. The release comes last because
        // it may destroy the node.
        Node* target = element->target;
        _elements.erase(element->position);
        target->release();
    }
}

} // namespace engine
