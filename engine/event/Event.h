#pragma once
// The base of everything the dispatcher delivers. A handler may stop the event so that
// listeners after it do not see it; the current target is the node of the listener being
// called (null for listeners registered with a fixed priority).

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }

    // Used by the dispatcher while it delivers the event.
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    void resetStopped() { _stopped = false; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
