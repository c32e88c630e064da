#pragma once
// Owns the process's keyboard listener and offers the released back key to the screens on
// stage, the most recently registered first, until one of them takes it.

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class EventDispatcher;
class EventListenerKeyboard;
} // namespace engine

class KeypadDispatchCenter : public engine::Ref {
public:
    static KeypadDispatchCenter* getInstance();

    // Registered delegates are retained until removed.
    void addDelegate(engine::Ref* delegate);
    void removeDelegate(engine::Ref* delegate);

    virtual ~KeypadDispatchCenter();
    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

    size_t getDelegateCount() const { return _delegates.size(); }

private:
    KeypadDispatchCenter();
    // A restart of the app drops every listener (or replaces the dispatcher): register again.
    void attachListener();

    engine::Vector<engine::Ref*> _delegates;
    engine::RefPtr<engine::EventListenerKeyboard> _listener;
    engine::RefPtr<engine::EventDispatcher> _dispatcher;
};
