#pragma once
// Named notifications to observers, delivered at once on the main thread: an observer is a
// target object plus a callback under a name. Targets are not retained; an object removes its
// observers before it goes (removeAllObservers is harmless when it has none). Adding or
// removing observers from inside a callback is safe: a removed observer is not called again.

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    // Drops every observer (end of the program, or a fresh start in tests).
    static void destroyInstance();

    // Observing the same name with the same target again replaces the callback.
    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of the target; returns how many there were.
    int removeAllObservers(Ref* target);
    // Calls the observers of `name` in the order they were added, with `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target = nullptr;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace engine
