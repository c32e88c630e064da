#pragma once
// Timed callbacks keyed by (target, key). Any object can be a target; a node's schedules are
// paused while it is off stage and removed at its cleanup. Time is the director's frame time:
// nothing fires while the director is paused or its animation stopped.

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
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
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;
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

    // Targets in the order they became known (timers fire in that order), and update
    // callbacks by priority, equal priorities in the order scheduled. Each entry keeps its
    // position, so removing a target costs the same however many there are.
    std::list<std::unique_ptr<TargetEntry>> _targets;
    std::multimap<int, std::unique_ptr<UpdateEntry>> _updates;
    bool _inUpdate = false;
    // Reused every update (updates do not nest), so a frame allocates nothing for them.
    std::vector<UpdateEntry*> _updateSnapshot;
    std::vector<Timer*> _timerSnapshot;
    std::unordered_map<const void*, TargetEntry*> _index;
    std::vector<std::unique_ptr<Timer>> _deadTimers;
    std::vector<std::unique_ptr<UpdateEntry>> _deadUpdates;
    std::vector<std::unique_ptr<TargetEntry>> _deadTargets;
    float _timeScale = 1.f;
    std::mutex _mainThreadMutex;
    std::vector<std::function<void()>> _mainThreadFunctions;
};

} // namespace engine
