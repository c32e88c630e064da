#pragma once
// Actions change a node over time (move, fade, tint, ...) or at one instant (call, hide, ...),
// and compose (sequence, spawn, repeat, speed, easings). Node::runAction hands them to the
// ActionManager, which steps them every frame. engine/action/Actions.h includes them all.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to its node and takes the starting values from it.
    virtual void startWithTarget(Node* target);
    // Ends the action and forgets the target; called when it finishes or is removed.
    virtual void stop();
    // Advances by dt seconds of game time.
    virtual void step(float dt);
    // Applies progress t (0 at the start, 1 at the end; easings may go beyond).
    virtual void update(float t);
    virtual bool isDone() const;
    // A fresh, autoreleased copy that has not been started.
    virtual Action* clone() const = 0;
    // The autoreleased opposite action, or null (with an assertion log) when there is none.
    virtual Action* reverse() const;

    // The node being changed; null when not running.
    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was run on (inner actions of a composite share it).
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    // Changes on every start and stop; composites compare it around calls into their children
    // because a child's callback may stop or restart the whole action.
    unsigned int runGeneration() const { return _generation; }

    // Not retained: the action manager keeps the node while the action runs.
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    unsigned int _generation = 0;
};

} // namespace engine
