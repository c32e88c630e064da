#pragma once
// Plays animations on tracks: each track has a current entry and a queue; higher tracks pose
// over lower ones. Listeners hear start, end, complete (with the number of loops done) and
// keyed events; they run after the state has moved on, so they may set animations themselves.

#include "engine/skeleton/Animation.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class spSkeleton;
class spSkeletonData;

struct spTrackEntry {
    int trackIndex = 0;
    const spAnimation* animation = nullptr;
    bool loop = false;
    // Queued entries: seconds of the previous entry after which this one starts.
    float delay = 0.f;
    float time = 0.f;      // seconds played
    float lastTime = -1.f; // before the last update (-1: not updated yet)
    float timeScale = 1.f;
    int completed = 0;     // completions reported so far
};

class spAnimationState {
public:
    using TrackListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, spEvent* event)>;

    explicit spAnimationState(const spSkeletonData& data) : _data(&data) {}

    // Replaces the track's current entry (and its queue). Null (one log line) for an unknown
    // animation; the track is left as it was.
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* setAnimation(int trackIndex, const spAnimation* animation, bool loop);
    // Queues after the track's last entry. delay <= 0: when that entry has played once, plus
    // delay. An empty track starts it now.
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    spTrackEntry* addAnimation(int trackIndex, const spAnimation* animation, bool loop, float delay);
    spTrackEntry* getCurrent(int trackIndex) const;
    void clearTrack(int trackIndex);
    void clearTracks();

    // Seconds of game time; scaled by the state's and each entry's time scale.
    void update(float dt);
    // Poses the skeleton from every track, then delivers what the last update produced.
    void apply(spSkeleton& skeleton);

    float timeScale = 1.f;
    TrackListener startListener;
    TrackListener endListener;
    CompleteListener completeListener;
    EventListener eventListener;

private:
    struct Track {
        std::unique_ptr<spTrackEntry> current;
        std::deque<std::unique_ptr<spTrackEntry>> queue;
    };
    struct Notice {
        enum class Kind { Start, End, Complete, Event } kind;
        int trackIndex;
        int loopCount;
        spEvent event;
    };

    Track* track(int trackIndex, bool create);
    const spAnimation* find(const std::string& name) const;
    void start(Track& t, std::unique_ptr<spTrackEntry> entry);
    void advance(spTrackEntry& entry, float dt);
    void deliver();

    const spSkeletonData* _data;
    std::vector<Track> _tracks;
    std::vector<Notice> _notices;
    bool _delivering = false;
    bool _updating = false;
};

} // namespace engine
