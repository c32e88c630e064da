/*
 * Keeps observers in one list in the order they were added and delivers each post by walking a
 * copy of it. The entries are shared, so the `removed` flag set by either removal method is seen
 * by a delivery already under way.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
std::unique_ptr<NotificationCenter>& instance()
{
    static std::unique_ptr<NotificationCenter> center;
    return center;
}
} // namespace

NotificationCenter* NotificationCenter::getInstance()
{
    if (!instance()) instance() = std::make_unique<NotificationCenter>();
    return instance().get();
}

void NotificationCenter::destroyInstance() { instance().reset(); }

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback)
{
    // Replacing in place keeps the observer's position and leaves at most one entry per target and
    // name, which is why removeObserver can stop at its first match.
    for (auto& o : _observers) {
        if (o->target == target && o->name == name && !o->removed) {
            o->callback = std::move(callback);
            return;
        }
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    _observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    for (auto it = _observers.begin(); it != _observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            _observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    auto end = std::remove_if(_observers.begin(), _observers.end(), [&](const auto& o) {
        if (o->target != target) return false;
        // The flag is set before the entry leaves the list, because a running post may still hold
        // it in its snapshot.
        o->removed = true;
        ++removed;
        return true;
    });
    _observers.erase(end, _observers.end());
    return removed;
}

// Observers added during a post are not in the snapshot and first hear the next one. A callback
// replaced before its turn is called in its new form. Nested posts work, as each takes its own
// snapshot.
void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A snapshot: callbacks may add or remove observers while we go.
    const auto snapshot = _observers;
    for (const auto& o : snapshot) {
        if (o->removed || o->name != name || !o->callback) continue;
        Callback callback = o->callback; // the observer may be replaced from inside
        callback(object);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const
{
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

} // namespace engine
