#pragma once
// Playback of an armature's movements: the playhead in frames (60 a second times the
// movement's and the player's speed), the bones' poses tweened between key frames with each
// frame's easing, display and z changes, frame events and movement events (start, complete,
// loop complete) delivered after the frame's poses are set.

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation : public Ref {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
    using FrameEventCallback = std::function<void(Bone* bone, const std::string& event,
                                                  int originFrameIndex, int currentFrameIndex)>;

    static ArmatureAnimation* create(Armature* armature);

    // Plays a movement of the armature's animation. durationTo: frames of blending from the
    // current pose (-1: the movement's own); loop: -1 the movement's own, 0 once, 1 looped.
    // An unknown name logs and changes nothing.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isComplete() const { return _complete; }
    const std::string& getCurrentMovementID() const;
    int getCurrentFrameIndex() const { return static_cast<int>(_frame); }
    size_t getMovementCount() const;
    const AnimationData* getAnimationData() const { return _animation; }
    void setAnimationData(const AnimationData* data) { _animation = data; }
    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }

    // An empty function removes the callback. Safe to change from inside a callback.
    void setMovementEventCallFunc(MovementEventCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameCallback = std::move(callback); }

    // Advances by dt seconds and poses the bones.
    void update(float dt);
    // Poses the bones at the current playhead without advancing.
    void applyPose();

protected:
    ArmatureAnimation() = default;

private:
    friend class Armature;
    struct Track {
        Bone* bone = nullptr;
        const MovementBoneData* data = nullptr;
        int lastKey = -1;
        TransformData from; // pose at play() for blending
    };
    struct PendingMovementEvent {
        MovementEventType type;
        std::string movement;
    };
    struct PendingFrameEvent {
        Bone* bone;
        std::string event;
        int origin;
        int current;
    };

    void poseTrack(Track& track, float blend);
    void dispatch();

    Armature* _armature = nullptr;
    const AnimationData* _animation = nullptr;
    const MovementData* _movement = nullptr;
    std::vector<Track> _tracks;
    float _frame = 0.f;
    float _blendFrames = 0.f;
    float _blendElapsed = 0.f;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    float _speedScale = 1.f;
    MovementEventCallback _movementCallback;
    FrameEventCallback _frameCallback;
    std::vector<PendingMovementEvent> _movementEvents;
    std::vector<PendingFrameEvent> _frameEvents;
    std::unordered_set<std::string> _warned;
};

} // namespace engine
