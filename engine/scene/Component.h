#pragma once
// A piece of behaviour attached to a node and found on it by name (an audio source, a
// controller). The node retains its components and tells them when it enters or leaves the
// stage, when they are added or removed, and each frame while the node is updated.

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Node;

class Component : public Ref {
public:
    static Component* create();
    virtual bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    // The node holding this component (not retained), or null.
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }

    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onAdd() {}
    virtual void onRemove() {}
    // Seconds of game time, called from the owner's update.
    virtual void update(float dt) {}

protected:
    Component() = default;

    std::string _name;
    Node* _owner = nullptr;
};

} // namespace engine
