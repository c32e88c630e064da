#pragma once
// Timed callbacks keyed by (target, key). Any object can be a target; a node's schedules are
// paused while it is off stage and removed at its cleanup. Time is the director's frame time:
// nothing fires while the director is paused or its animation stopped.

#include "engine/base/Ref.h"
#include "engine/scheduler/FreeListResource.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

constexpr unsigned int kRepeatForever = 0xFFFFFFFFu - 1;

using SchedulerFunc = std::function<void(float)>;

class Scheduler : public Ref {
public:
    // Update priority of the action manager: before everything the game schedules.
    static constexpr int PRIORITY_SYSTEM = INT32_MIN;

    Scheduler();
    ~Scheduler() override;

    // Calls `callback` every `interval` seconds (0: every frame), first after `delay`, then
    // `repeat` more times (kRepeatForever: until unscheduled). Scheduling the same key on the
    // same target again replaces the interval, repeat and delay and restarts the timer.
    // The callback gets the seconds it stands for: the interval (the delay for the delayed
    // first call), or the frame's dt when the interval is 0. A frame longer than the interval
    // fires once per interval it covers. What is scheduled during an update starts counting
    // at the next one; a target that is already paused keeps its new timers paused.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update callback of a target, ordered by priority (lower first).
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& update);
    void unscheduleUpdate(void* target);

    // Also forgets the target's pause state. Targets are not retained: an object that owns
    // timers unschedules them before it dies (nodes do so at cleanup and destruction).
    void unscheduleAllForTarget(void* target);
    // Everything, the action manager's update included.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Scales the dt every callback receives (1 is real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues a function to run on the main thread at the next update.
    void performFunctionInMainThread(std::function<void()> function);

    // Advances every timer by dt seconds; called once per frame by the director.
    void update(float dt);

    // A timer that owes more fires than this in one update drops the rest of its backlog, so
    // a long stall cannot turn into thousands of calls.
    static constexpr int kMaxFiresPerUpdate = 100;

private:
    struct TargetEntry;
    struct Timer {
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
        std::pmr::list<Timer>::iterator position; // in its target's timers (or _deadTimers)
    };

    struct UpdateEntry {
        std::pmr::multimap<int, UpdateEntry>::iterator position; // in _updates
        TargetEntry* owner = nullptr;
        int priority = 0;
        std::shared_ptr<SchedulerFunc> callback;
        bool removed = false;
        bool fresh = false;
    };

    struct TargetEntry {
        explicit TargetEntry(std::pmr::memory_resource* pool) : timers(pool) {}
        void* target = nullptr;
        std::pmr::list<TargetEntry>::iterator position; // in _targets (or _deadTargets)
        bool removed = false; // waits in _deadTargets
        bool paused = false;
        std::pmr::list<Timer> timers;
        UpdateEntry* update = nullptr;
    };

    TargetEntry* findTarget(const void* target) const;
    TargetEntry* findOrCreateTarget(void* target, bool paused);
    Timer* findTimer(const TargetEntry* entry, const std::string& key) const;
    void removeTimer(TargetEntry* entry, Timer* timer);
    void removeUpdate(TargetEntry* entry);
    void removeTargetIfEmpty(TargetEntry* entry);
    void runMainThreadFunctions();
    void runUpdates(float dt);
    void runTimers(float dt);
    void advanceTimer(Timer* timer, double dt);
    bool fire(Timer* timer, double dt);
    // Removed entries wait here until no callback can be using them.
    void collectGarbage();
    std::shared_ptr<SchedulerFunc> makeCallback(const SchedulerFunc& callback);

    // Entries and callbacks allocate from this pool, which keeps freed blocks for reuse: a
    // scene of thousands of nodes coming and going costs no trip to the heap per node.
    FreeListResource _pool;
    // Targets in the order they became known (timers fire in that order), and update
    // callbacks by priority, equal priorities in the order scheduled. Each entry keeps its
    // position, so removing a target costs the same however many there are.
    std::pmr::list<TargetEntry> _targets{&_pool};
    std::pmr::multimap<int, UpdateEntry> _updates{&_pool};
    bool _inUpdate = false;
    // Reused every update (updates do not nest), so a frame allocates nothing for them.
    std::vector<UpdateEntry*> _updateSnapshot;
    std::vector<Timer*> _timerSnapshot;
    std::pmr::unordered_map<const void*, TargetEntry*> _index{&_pool};
    std::pmr::list<Timer> _deadTimers{&_pool};
    std::vector<std::pmr::multimap<int, UpdateEntry>::node_type> _deadUpdates;
    std::pmr::list<TargetEntry> _deadTargets{&_pool};
    float _timeScale = 1.f;
    std::mutex _mainThreadMutex;
    std::vector<std::function<void()>> _mainThreadFunctions;
};

} // namespace engine
