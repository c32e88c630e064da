#include "engine/scheduler/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times are sums of float steps; a timer due "now" must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

struct Scheduler::Timer {
    TargetEntry* owner = nullptr;
    std::string key;
    std::shared_ptr<SchedulerFunc> callback;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = 0;
    double elapsed = 0;
    unsigned int timesExecuted = 0;
    bool delayDone = true;
    bool removed = false;
    // Set when scheduled during an update: the timer starts counting at the next one.
    bool fresh = false;
    // Bumped on every re-schedule so a firing loop notices that its timer restarted.
    unsigned int generation = 0;
};

struct Scheduler::UpdateEntry {
    TargetEntry* owner = nullptr;
    std::multimap<int, std::unique_ptr<UpdateEntry>>::iterator position; // in _updates
    int priority = 0;
    std::shared_ptr<SchedulerFunc> callback;
    bool removed = false;
    bool fresh = false;
};

struct Scheduler::TargetEntry {
    void* target = nullptr;
    std::list<std::unique_ptr<TargetEntry>>::iterator position; // in _targets
    bool removed = false; // waits in _deadTargets; position is stale
    bool paused = false;
    std::vector<std::unique_ptr<Timer>> timers;
    UpdateEntry* update = nullptr;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    // Callbacks may hold references whose release calls back into this scheduler; empty the
    // containers first so those calls find nothing.
    auto targets = std::move(_targets);
    auto updates = std::move(_updates);
    _targets.clear();
    _updates.clear();
    _index.clear();
    updates.clear();
    targets.clear();
    collectGarbage();
}

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const
{
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

Scheduler::TargetEntry* Scheduler::findOrCreateTarget(void* target, bool paused)
{
    if (TargetEntry* entry = findTarget(target)) return entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    raw->position = _targets.insert(_targets.end(), std::move(entry));
    _index[target] = raw;
    return raw;
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry* entry, const std::string& key) const
{
    if (!entry) return nullptr;
    for (const auto& timer : entry->timers) {
        if (timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key)
{
    ENGINE_ASSERT(callback, "Scheduler: schedule without a callback");
    ENGINE_ASSERT(target, "Scheduler: schedule without a target");
    ENGINE_ASSERT(!key.empty(), "Scheduler: schedule with an empty key");
    if (!callback || !target || key.empty()) return;

    // A target that is already known keeps its pause state: a paused node's new timers wait.
    TargetEntry* entry = findOrCreateTarget(target, paused);
    Timer* timer = findTimer(entry, key);
    if (!timer) {
        auto created = std::make_unique<Timer>();
        created->owner = entry;
        created->key = key;
        timer = created.get();
        entry->timers.push_back(std::move(created));
    }
    timer->callback = std::make_shared<SchedulerFunc>(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->elapsed = 0;
    timer->timesExecuted = 0;
    timer->delayDone = timer->delay <= 0;
    timer->fresh = _inUpdate;
    ++timer->generation;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::removeTimer(TargetEntry* entry, Timer* timer)
{
    auto it = std::find_if(entry->timers.begin(), entry->timers.end(),
                           [timer](const auto& t) { return t.get() == timer; });
    if (it == entry->timers.end()) return;
    timer->removed = true;
    _deadTimers.push_back(std::move(*it));
    entry->timers.erase(it);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    TargetEntry* entry = findTarget(target);
    Timer* timer = findTimer(entry, key);
    if (!timer) return;
    removeTimer(entry, timer);
    removeTargetIfEmpty(entry);
    collectGarbage();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(findTarget(target), key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& update)
{
    ENGINE_ASSERT(target && update, "Scheduler: scheduleUpdate needs a target and a callback");
    if (!target || !update) return;
    TargetEntry* entry = findOrCreateTarget(target, paused);
    if (entry->update) {
        // Same target again: new callback, and re-sorted if the priority changed.
        entry->update->callback = std::make_shared<SchedulerFunc>(update);
        if (entry->update->priority == priority) return;
        removeUpdate(entry);
    }
    auto created = std::make_unique<UpdateEntry>();
    created->owner = entry;
    created->priority = priority;
    created->callback = std::make_shared<SchedulerFunc>(update);
    created->fresh = _inUpdate;
    UpdateEntry* raw = created.get();
    entry->update = raw;
    // A multimap inserts after every entry of the same priority: equal priorities run in the
    // order scheduled.
    raw->position = _updates.emplace(priority, std::move(created));
}

void Scheduler::removeUpdate(TargetEntry* entry)
{
    UpdateEntry* update = entry->update;
    if (!update) return;
    entry->update = nullptr;
    update->removed = true;
    _deadUpdates.push_back(std::move(update->position->second));
    _updates.erase(update->position);
}

void Scheduler::unscheduleUpdate(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry || !entry->update) return;
    removeUpdate(entry);
    removeTargetIfEmpty(entry);
    collectGarbage();
}

void Scheduler::removeTargetIfEmpty(TargetEntry* entry)
{
    // A paused target stays known even without timers so that what it schedules next waits.
    if (entry->removed || !entry->timers.empty() || entry->update || entry->paused) return;
    entry->removed = true;
    auto found = _index.find(entry->target);
    if (found != _index.end() && found->second == entry) _index.erase(found);
    _deadTargets.push_back(std::move(*entry->position));
    _targets.erase(entry->position);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    removeUpdate(entry);
    while (!entry->timers.empty()) removeTimer(entry, entry->timers.front().get());
    // Forget the pause state too: the next object at this address starts afresh.
    entry->paused = false;
    removeTargetIfEmpty(entry);
    collectGarbage();
}

void Scheduler::unscheduleAll()
{
    while (!_targets.empty()) unscheduleAllForTarget(_targets.front()->target);
}

void Scheduler::pauseTarget(void* target)
{
    if (!target) return;
    findOrCreateTarget(target, true)->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    entry->paused = false;
    removeTargetIfEmpty(entry);
    collectGarbage();
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    if (!function) return;
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThreadFunctions.push_back(std::move(function));
}

void Scheduler::update(float dt)
{
    if (_inUpdate) {
        LOGE("Scheduler", "Scheduler: update called from inside an update; ignored");
        return;
    }
    // Everything scheduled from here on (also by the queued functions) waits for the next update.
    _inUpdate = true;
    runMainThreadFunctions();
    dt *= _timeScale;
    runUpdates(dt);
    runTimers(dt);
    _inUpdate = false;
    for (const auto& entry : _updates) entry.second->fresh = false;
    for (const auto& target : _targets) {
        for (const auto& timer : target->timers) timer->fresh = false;
    }
    collectGarbage();
}

void Scheduler::runMainThreadFunctions()
{
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        functions.swap(_mainThreadFunctions);
    }
    // Functions queued while these run wait for the next update.
    for (auto& function : functions) function();
}

void Scheduler::runUpdates(float dt)
{
    std::vector<UpdateEntry*>& snapshot = _updateSnapshot;
    snapshot.clear();
    for (const auto& entry : _updates) snapshot.push_back(entry.second.get());
    for (UpdateEntry* entry : snapshot) {
        if (entry->removed || entry->fresh || entry->owner->paused) continue;
        auto callback = entry->callback;
        (*callback)(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    std::vector<Timer*>& snapshot = _timerSnapshot;
    snapshot.clear();
    for (const auto& target : _targets) {
        for (const auto& timer : target->timers) snapshot.push_back(timer.get());
    }
    for (Timer* timer : snapshot) {
        if (timer->removed || timer->fresh || timer->owner->paused) continue;
        advanceTimer(timer, dt);
    }
}

void Scheduler::advanceTimer(Timer* timer, double dt)
{
    if (timer->interval <= 0 && timer->delayDone) {
        fire(timer, dt);
        return;
    }
    timer->elapsed += dt;
    if (!timer->delayDone) {
        if (timer->elapsed + kTimeEpsilon < timer->delay) return;
        timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
        timer->delayDone = true;
        if (!fire(timer, timer->delay) || timer->interval <= 0) return;
    }
    int fires = 0;
    while (timer->elapsed + kTimeEpsilon >= timer->interval) {
        if (fires == kMaxFiresPerUpdate) {
            LOGD("Scheduler", "Scheduler: timer \"%s\" dropped a backlog of %.3f s",
                 timer->key.c_str(), timer->elapsed);
            timer->elapsed = std::fmod(timer->elapsed, timer->interval);
            break;
        }
        timer->elapsed -= timer->interval;
        ++fires;
        if (!fire(timer, timer->interval)) return;
    }
}

bool Scheduler::fire(Timer* timer, double dt)
{
    ++timer->timesExecuted;
    const bool last = timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat;
    auto callback = timer->callback;
    const unsigned int generation = timer->generation;
    if (last) {
        // Gone before its last call, so the callback may schedule the same key afresh.
        TargetEntry* owner = timer->owner;
        removeTimer(owner, timer);
        removeTargetIfEmpty(owner);
    }
    (*callback)(static_cast<float>(dt));
    return !last && !timer->removed && timer->generation == generation && !timer->owner->paused;
}

void Scheduler::collectGarbage()
{
    if (_inUpdate) return;
    // Destroying a callback can release an object that unschedules itself and lands here
    // again: each entry leaves its list before it dies, so the nested call finds the lists
    // consistent. The lists keep their capacity, so a removal allocates nothing.
    auto drain = [](auto& dead) {
        while (!dead.empty()) {
            auto entry = std::move(dead.back());
            dead.pop_back();
        }
    };
    while (!_deadTimers.empty() || !_deadUpdates.empty() || !_deadTargets.empty()) {
        drain(_deadTimers);
        drain(_deadUpdates);
        drain(_deadTargets);
    }
}

} // namespace engine
