#pragma once
// Runs actions: keeps, per node, the actions running on it and steps them once per frame
// (the director schedules update() at Scheduler::PRIORITY_SYSTEM). Actions are retained while
// they run; a finished or removed action is stopped, which makes it forget its node.
//
// Lifetime: the manager holds each node that has actions, but only as long as somebody else
// does too. A node that nothing but the manager still holds is dropped at the next update
// with its actions, without running them, so actions never keep a node alive past its owner.

#include "engine/base/Ref.h"
#include "engine/scheduler/FreeListResource.h"

#include <cstddef>
#include <list>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target now (its first step comes with the next update) and
    // retains it. `paused` applies to a target that has no actions yet; otherwise the
    // target's current pause state holds. An action that is running already (here or on
    // another node) is refused with an assertion log.
    void addAction(Action* action, Node* target, bool paused);

    // Each removal stops the action. Safe at any time, also from inside an action.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();

    // The first running action with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    // Pausing concerns the actions a target has now and those added while they last.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt seconds. Actions added during the
    // update take their first step in the next one.
    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr; // retained; null once removed (erased after the update)
        bool fresh = false;       // added during the current update
    };
    struct Element {
        explicit Element(std::pmr::memory_resource* pool) : slots(pool) {}
        Node* target = nullptr; // retained until the element is compacted away
        std::pmr::vector<Slot> slots;
        std::pmr::list<Element>::iterator position; // in _elements
        bool paused = false;
        bool dead = false;
        bool dirty = false; // listed in _dirty
    };
    Element* findElement(const Node* target) const;
    void removeSlot(Element* element, size_t index);
    void dropElement(Element* element);
    void markDirty(Element* element);
    void compact();
    void stepElement(Element* element, float dt);

    // The bookkeeping below allocates from this pool, which keeps freed blocks for reuse: a
    // scene of thousands of nodes coming and going costs no trip to the heap per node.
    FreeListResource _pool;
    // In the order the targets got their first action (the update order). A list, so an
    // element leaves in constant time through the position it keeps.
    std::pmr::list<Element> _elements{&_pool};
    std::pmr::unordered_map<const Node*, Element*> _index{&_pool};
    // Elements with removed slots, tidied by the next compact (outside updates).
    std::vector<Element*> _dirty;
    bool _inUpdate = false;
};

} // namespace engine
