/*
 * Runs keyed timers and per-frame callbacks for arbitrary targets and decides when their entries
 * may be destroyed. An update runs the queued functions, then the per-frame callbacks by priority,
 * then the timers target by target; the last two passes walk a snapshot of pointers. Callbacks may
 * add or remove entries meanwhile: a removal flags the entry and moves its node to a dead list, so
 * snapshot pointers stay readable. collectGarbage() destroys the dead entries and does nothing
 * while _inUpdate is set. Only the queue of functions is guarded by a lock, so the other calls
 * belong on one thread.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace engine {

namespace {
// Frame times are sums of float steps; a timer due "now" must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    // Callbacks may hold references whose release calls back into this scheduler; empty the
    // containers first so those calls find nothing.
    for (TargetEntry& target : _targets) {
        while (!target.timers.empty()) removeTimer(&target, &target.timers.front());
    }
    while (!_updates.empty()) _deadUpdates.push_back(_updates.extract(_updates.begin()));
    _deadTargets.splice(_deadTargets.end(), _targets);
    // With the index empty, an unschedule call made by a dying callback finds no target and
    // returns before touching the lists.
    _index.clear();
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
    // The entry's timer list gets the same pool as _deadTimers, because removeTimer() splices
    // between them and splice requires equal allocators.
    TargetEntry* entry = &_targets.emplace_back(&_pool);
    entry->position = std::prev(_targets.end());
    entry->target = target;
    entry->paused = paused;
    _index[target] = entry;
    return entry;
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry* entry, const std::string& key) const
{
    // A null entry is accepted so that callers can pass findTarget()'s result straight in.
    if (!entry) return nullptr;
    for (const Timer& timer : entry->timers) {
        if (timer.key == key) return const_cast<Timer*>(&timer);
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
        timer = &entry->timers.emplace_back();
        timer->position = std::prev(entry->timers.end());
        timer->owner = entry;
        timer->key = key;
    }
    // A new function object replaces the pointer instead of being assigned into the old one: a
    // callback that reschedules its own key is still running the old object, which fire() keeps
    // alive.
    timer->callback = makeCallback(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->elapsed = 0;
    timer->timesExecuted = 0;
    // Without a delay the timer goes straight to counting intervals, so with interval 2 its first
    // call comes after 2 seconds; with interval 0 it comes on the next update that runs it.
    timer->delayDone = timer->delay <= 0;
    // The snapshot alone would not hold back a timer restarted by a callback before its turn, nor
    // one scheduled by a queued function, which runs before the snapshot is taken.
    timer->fresh = _inUpdate;
    ++timer->generation;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.f, paused, key);
}

// Splicing moves the list node without copying it, so Timer pointers and the stored position stay
// valid. The owner may be left without timers; callers follow up with removeTargetIfEmpty().
void Scheduler::removeTimer(TargetEntry* entry, Timer* timer)
{
    if (timer->removed || timer->owner != entry) return;
    timer->removed = true;
    _deadTimers.splice(_deadTimers.end(), entry->timers, timer->position);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    TargetEntry* entry = findTarget(target);
    Timer* timer = findTimer(entry, key);
    if (!timer) return;
    removeTimer(entry, timer);
    removeTargetIfEmpty(entry);
    // Comes last because destroying a callback can re-enter the scheduler, and by then entry may
    // be gone.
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
        entry->update->callback = makeCallback(update);
        // With the priority unchanged the entry keeps its place among equals; otherwise it is
        // removed and inserted anew, behind those already at the new priority.
        if (entry->update->priority == priority) return;
        removeUpdate(entry);
    }
    // A multimap inserts after every entry of the same priority: equal priorities run in the
    // order scheduled.
    auto position = _updates.emplace(priority, UpdateEntry{});
    UpdateEntry* created = &position->second;
    created->position = position;
    created->owner = entry;
    created->priority = priority;
    created->callback = makeCallback(update);
    created->fresh = _inUpdate;
    entry->update = created;
}

// extract() unlinks the map node without destroying it, so a pointer held in _updateSnapshot still
// reaches the entry and runUpdates() sees the removed flag. The key is not searched for; the
// stored position leads straight to the node.
void Scheduler::removeUpdate(TargetEntry* entry)
{
    UpdateEntry* update = entry->update;
    if (!update) return;
    entry->update = nullptr;
    update->removed = true;
    _deadUpdates.push_back(_updates.extract(update->position));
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
    // The flag stops a second call from splicing the same entry again. Once it is out of the
    // index, scheduling on this target creates a new entry, even while the old one waits in
    // _deadTargets.
    entry->removed = true;
    auto found = _index.find(entry->target);
    if (found != _index.end() && found->second == entry) _index.erase(found);
    _deadTargets.splice(_deadTargets.end(), _targets, entry->position);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    removeUpdate(entry);
    while (!entry->timers.empty()) removeTimer(entry, &entry->timers.front());
    // Forget the pause state too: the next object at this address starts afresh.
    entry->paused = false;
    removeTargetIfEmpty(entry);
    collectGarbage();
}

// The loop ends because unscheduleAllForTarget() also clears the pause that would otherwise keep
// an empty target in the list. Reading the front afresh on each pass allows for targets that
// released callbacks add or remove.
void Scheduler::unscheduleAll()
{
    while (!_targets.empty()) unscheduleAllForTarget(_targets.front().target);
}

// An unknown target gets an entry with no timers, which exists only to remember the pause for
// whatever is scheduled later.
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
    // Read after the queued functions have run, so a time scale set by one of them already counts
    // in this update.
    dt *= _timeScale;
    runUpdates(dt);
    runTimers(dt);
    _inUpdate = false;
    // Cleared only after both passes: an entry made by a per-frame callback must still be fresh
    // when the timers run.
    for (auto& entry : _updates) entry.second.fresh = false;
    for (TargetEntry& target : _targets) {
        for (Timer& timer : target.timers) timer.fresh = false;
    }
    collectGarbage();
}

void Scheduler::runMainThreadFunctions()
{
    std::vector<std::function<void()>> functions;
    {
        // The lock covers only the swap. Were it held during the calls, a function that queues
        // another would lock the same non-recursive mutex twice.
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
    for (auto& entry : _updates) snapshot.push_back(&entry.second);
    for (UpdateEntry* entry : snapshot) {
        // Tested just before the call, not when the snapshot is taken, so a callback that removes
        // or pauses a later target takes effect within the same frame.
        if (entry->removed || entry->fresh || entry->owner->paused) continue;
        // This copy keeps the function alive if the callback replaces itself through
        // scheduleUpdate().
        auto callback = entry->callback;
        (*callback)(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    std::vector<Timer*>& snapshot = _timerSnapshot;
    snapshot.clear();
    for (TargetEntry& target : _targets) {
        for (Timer& timer : target.timers) snapshot.push_back(&timer);
    }
    for (Timer* timer : snapshot) {
        if (timer->removed || timer->fresh || timer->owner->paused) continue;
        advanceTimer(timer, dt);
    }
}

// Time is added to elapsed and paid out in whole intervals. With delay 1, interval 0.5 and a step
// of 1.7, the delayed call gets 1, one interval call gets 0.5, and 0.2 stays for the next update.
void Scheduler::advanceTimer(Timer* timer, double dt)
{
    if (timer->interval <= 0 && timer->delayDone) {
        fire(timer, dt);
        return;
    }
    timer->elapsed += dt;
    if (!timer->delayDone) {
        if (timer->elapsed + kTimeEpsilon < timer->delay) return;
        // The tolerance can let the delay end with elapsed slightly below it; the clamp keeps the
        // remainder from going negative.
        timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
        timer->delayDone = true;
        if (!fire(timer, timer->delay) || timer->interval <= 0) return;
    }
    int fires = 0;
    while (timer->elapsed + kTimeEpsilon >= timer->interval) {
        // With interval 0.01 and a 5 second stall, 100 calls cover 1 second and the other 4 are
        // cut to less than one interval. The interval is above zero here, as both earlier returns
        // take out zero, so fmod has a valid divisor.
        if (fires == kMaxFiresPerUpdate) {
            LOGD("Scheduler", "Scheduler: timer \"%s\" dropped a backlog of %.3f s",
                 timer->key.c_str(), timer->elapsed);
            timer->elapsed = std::fmod(timer->elapsed, timer->interval);
            break;
        }
        // Subtracted before the call, since the callback may restart the timer and set elapsed to
        // 0, which must then stand.
        timer->elapsed -= timer->interval;
        ++fires;
        if (!fire(timer, timer->interval)) return;
    }
}

bool Scheduler::fire(Timer* timer, double dt)
{
    ++timer->timesExecuted;
    // repeat counts the calls after the first: with repeat 2 the third call is the last, as 3 > 2,
    // and with repeat 0 the first is.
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
    // Reading the timer after its callback relies on collectGarbage() holding off during an
    // update, even if the timer was removed. False tells advanceTimer() to stop paying out
    // intervals.
    return !last && !timer->removed && timer->generation == generation && !timer->owner->paused;
}

std::shared_ptr<SchedulerFunc> Scheduler::makeCallback(const SchedulerFunc& callback)
{
    return std::allocate_shared<SchedulerFunc>(std::pmr::polymorphic_allocator<SchedulerFunc>(&_pool),
                                               callback);
}

void Scheduler::collectGarbage()
{
    // The snapshots and the running fire() may still point at dead entries, so they wait for the
    // call at the end of update().
    if (_inUpdate) return;
    // Destroying a callback can release an object that unschedules itself and lands here
    // again: each callback is taken out and its entry gone before it is destroyed, so the
    // nested call finds the lists consistent. Entries go back to the pool, not the heap.
    while (!_deadTimers.empty() || !_deadUpdates.empty() || !_deadTargets.empty()) {
        while (!_deadTimers.empty()) {
            // The local pointer outlives pop_back() and releases the callback at the end of the
            // loop body. The outer loop checks the lists again because that release may have
            // filled one already drained.
            std::shared_ptr<SchedulerFunc> callback = std::move(_deadTimers.back().callback);
            _deadTimers.pop_back();
        }
        while (!_deadUpdates.empty()) {
            std::shared_ptr<SchedulerFunc> callback =
                std::move(_deadUpdates.back().mapped().callback);
            _deadUpdates.pop_back();
        }
        while (!_deadTargets.empty()) _deadTargets.pop_back();
    }
}

} // namespace engine
