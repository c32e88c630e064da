/*
 * Plays animations on numbered tracks, each with a current entry and a queue of entries to follow.
 * update() advances the times, hands over to queued entries and records notices; apply() then
 * poses the skeleton track by track and delivers those notices to the listeners. Listeners are
 * held back while the tracks advance, so a callback cannot change a track in the middle of that
 * loop. Setting or clearing a track delivers at once, unless an update or another delivery is
 * under way.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {
// Keeps a runaway index (a bug in a caller) from allocating without end.
constexpr int kMaxTracks = 64;
// More loops than this in one step is a degenerate animation, not something to report.
constexpr double kMaxLoopsPerStep = 1000.0;
} // namespace

spAnimationState::Track* spAnimationState::track(int trackIndex, bool create)
{
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        ENGINE_ASSERT(false, "skeleton: track index out of range");
        return nullptr;
    }
    if (size_t(trackIndex) >= _tracks.size()) {
        if (!create) return nullptr;
        // Growing to a high index also creates the tracks below it, which stay empty: their
        // current is null, and the loops over _tracks skip them.
        _tracks.resize(size_t(trackIndex) + 1);
    }
    return &_tracks[size_t(trackIndex)];
}

const spAnimation* spAnimationState::find(const std::string& name) const
{
    const spAnimation* animation = _data->findAnimation(name);
    if (!animation) LOGE("skeleton", "skeleton: animation \"%s\" not found", name.c_str());
    return animation;
}

spTrackEntry* spAnimationState::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    return setAnimation(trackIndex, find(name), loop);
}

spTrackEntry* spAnimationState::setAnimation(int trackIndex, const spAnimation* animation, bool loop)
{
    if (!animation) return nullptr;
    Track* t = track(trackIndex, true);
    if (!t) return nullptr;
    // Queued entries go without any notice, since they never started.
    t->queue.clear();
    auto entry = std::make_unique<spTrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    spTrackEntry* result = entry.get();
    start(*t, std::move(entry));
    deliver();
    return result;
}

spTrackEntry* spAnimationState::addAnimation(int trackIndex, const std::string& name, bool loop, float delay)
{
    return addAnimation(trackIndex, find(name), loop, delay);
}

spTrackEntry* spAnimationState::addAnimation(int trackIndex, const spAnimation* animation, bool loop, float delay)
{
    if (!animation) return nullptr;
    Track* t = track(trackIndex, true);
    if (!t) return nullptr;
    // Nothing is playing to measure the delay against, so the animation starts at once and the
    // delay is ignored.
    if (!t->current) return setAnimation(trackIndex, animation, loop);
    const spTrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
    auto entry = std::make_unique<spTrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    // The delay counts on the preceding entry's own time. Zero or less is taken from that
    // animation's end: with duration 2 and delay -0.5 the new entry starts at 1.5. If the
    // preceding entry loops, this means the end of its first loop.
    entry->delay = delay <= 0.f ? std::max(0.f, last.animation->duration + delay) : delay;
    spTrackEntry* result = entry.get();
    t->queue.push_back(std::move(entry));
    return result;
}

spTrackEntry* spAnimationState::getCurrent(int trackIndex) const
{
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[size_t(trackIndex)].current.get();
}

void spAnimationState::clearTrack(int trackIndex)
{
    Track* t = track(trackIndex, false);
    if (!t || !t->current) return;
    t->queue.clear();
    t->current.reset();
    _notices.push_back({Notice::Kind::End, trackIndex, 0, {}});
    deliver();
}

// The tracks are emptied before deliver() runs, so the first End listener already finds them
// clear.
void spAnimationState::clearTracks()
{
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (!_tracks[i].current) continue;
        _tracks[i].queue.clear();
        _tracks[i].current.reset();
        _notices.push_back({Notice::Kind::End, int(i), 0, {}});
    }
    deliver();
}

// Records End before Start and leaves delivery to the caller, because update() calls this in the
// middle of its loop. The assignment destroys the previous entry, so its index is read first.
void spAnimationState::start(Track& t, std::unique_ptr<spTrackEntry> entry)
{
    if (t.current) _notices.push_back({Notice::Kind::End, t.current->trackIndex, 0, {}});
    _notices.push_back({Notice::Kind::Start, entry->trackIndex, 0, {}});
    t.current = std::move(entry);
}

// Moves the entry's time on and records the events and completions passed. With duration 1, a
// looping step from 0.75 to 2.25 covers (0.75, 1], the whole second loop and the third up to 0.25,
// and reports completions 1 and 2.
void spAnimationState::advance(spTrackEntry& entry, float dt)
{
    const float duration = entry.animation->duration;
    const float before = entry.time;
    entry.lastTime = before;
    entry.time += dt * entry.timeScale;
    const float now = entry.time;
    const spEventTimeline* events = entry.animation->events;
    std::vector<spEvent> fired;
    // Loop by loop, so a long step reports every event and completion in order.
    if (entry.loop && duration > 0.f) {
        // In doubles: a tiny duration must not overflow the loop count.
        const double loops = std::floor(double(now) / duration);
        const double firstLoops = std::floor(double(std::max(before, 0.f)) / duration);
        // Written as a negated comparison so that a NaN difference lands here too. The second test
        // keeps loops low enough for the int conversion and for loop + 1 below.
        if (!(loops - firstLoops < kMaxLoopsPerStep) || loops > double(INT_MAX - 1)) {
            // Degenerate (a near-zero duration): report one completion rather than millions.
            entry.completed = entry.completed < INT_MAX ? entry.completed + 1 : INT_MAX;
            _notices.push_back({Notice::Kind::Complete, entry.trackIndex, entry.completed, {}});
            return;
        }
        const int firstLoop = int(firstLoops);
        const int lastLoop = int(loops);
        for (int loop = firstLoop; loop <= lastLoop; ++loop) {
            // -1 takes in a key at the loop's very start.
            const float from = loop == firstLoop && before > 0.f ? before - float(loop) * duration : -1.f;
            // A step that ends exactly on a boundary gives the new loop a range ending at 0, so a
            // key at 0 is reported then. The next step starts from 0, which excludes it.
            const float to = loop == lastLoop ? now - float(loop) * duration : duration;
            if (events) {
                fired.clear();
                events->collect(from, to, fired);
                for (spEvent& e : fired) _notices.push_back({Notice::Kind::Event, entry.trackIndex, 0, e});
            }
            if (loop < lastLoop) {
                entry.completed = loop + 1;
                _notices.push_back({Notice::Kind::Complete, entry.trackIndex, entry.completed, {}});
            }
        }
        return;
    }
    if (events) {
        fired.clear();
        // Starting from -1 takes in a key at 0 on the first step. Once the time has passed the
        // duration the range is empty, so nothing is reported twice.
        events->collect(before <= 0.f ? -1.f : before, std::min(now, duration), fired);
        for (spEvent& e : fired) _notices.push_back({Notice::Kind::Event, entry.trackIndex, 0, e});
    }
    // The time keeps growing past the end, so the completed count is what limits this to one
    // notice.
    if (entry.completed == 0 && now >= duration) {
        entry.completed = 1;
        _notices.push_back({Notice::Kind::Complete, entry.trackIndex, 1, {}});
    }
}

void spAnimationState::update(float dt)
{
    _updating = true;
    const float scaled = dt * timeScale;
    for (Track& t : _tracks) {
        if (!t.current) continue;
        advance(*t.current, scaled);
        // Hand over to queued entries whose start has come, carrying the time beyond it.
        while (!t.queue.empty() && t.current->time >= t.queue.front()->delay) {
            // Taken before start(), which destroys the current entry. At time 2.1 and delay 2, the
            // next entry begins 0.1 in; if that already reaches the following entry's delay, the
            // loop hands over again.
            const float carry = t.current->time - t.queue.front()->delay;
            std::unique_ptr<spTrackEntry> next = std::move(t.queue.front());
            t.queue.pop_front();
            // The reference stays valid after the move, because only ownership of the heap object
            // changes hands.
            spTrackEntry& started = *next;
            start(t, std::move(next));
            if (carry > 0.f) advance(started, carry);
        }
    }
    _updating = false;
}

void spAnimationState::apply(spSkeleton& skeleton)
{
    // Tracks apply in index order, so where two set the same property the higher track wins.
    for (Track& t : _tracks) {
        if (t.current) t.current->animation->apply(skeleton, std::max(t.current->time, 0.f), t.current->loop);
    }
    // Delivered after the loop, so listeners see the finished pose and may change tracks.
    deliver();
}

void spAnimationState::deliver()
{
    // A listener that sets or clears an animation gets back here; the nested call returns and the
    // running loop picks up the added notices.
    if (_delivering || _updating) return;
    _delivering = true;
    // Listeners may add notices (a listener that sets an animation); they are delivered too.
    for (size_t i = 0; i < _notices.size(); ++i) {
        // A copy, since notices added by a listener can move the stored ones. The event pointer
        // passed below refers to this copy and is valid only during the call.
        Notice n = _notices[i];
        switch (n.kind) {
        case Notice::Kind::Start: if (startListener) startListener(n.trackIndex); break;
        case Notice::Kind::End: if (endListener) endListener(n.trackIndex); break;
        case Notice::Kind::Complete: if (completeListener) completeListener(n.trackIndex, n.loopCount); break;
        case Notice::Kind::Event: if (eventListener) eventListener(n.trackIndex, &n.event); break;
        }
    }
    _notices.clear();
    _delivering = false;
}

} // namespace engine
