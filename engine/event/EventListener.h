#pragma once
// The base of all listeners. A listener is registered with one dispatcher at a time, either
// for a node (scene-graph priority: asked in the reverse of draw order, and only while the node
// is on stage) or with a fixed priority (negative before the scene graph, positive after).

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    // A disabled listener stays registered but is not called.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    Type getType() const { return _type; }
    bool isRegistered() const { return _registered; }
    // Paused listeners (their node is off stage or paused) are not called.
    bool isPaused() const { return _paused; }
    // The node of a scene-graph listener, null for a fixed-priority one.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

    // False when the listener lacks the callbacks its kind needs (it is then not registered).
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;          // not retained: the node removes its listeners at cleanup
    int _fixedPriority = 0;         // 0 for scene-graph listeners
    uint64_t _arrival = 0;          // registration order, the tie-breaker
};

} // namespace engine
