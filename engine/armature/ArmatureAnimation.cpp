// The movement player: playhead, key-frame tweening per bone and queued events.
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/armature/TweenFunction.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "armature";
// Turns seconds into frames: with both speed scales at 1, a dt of 0.5 s moves the playhead by 30
// frames.
constexpr float kFramesPerSecond = 60.f;
// A huge step wraps a looping movement at most this often (the rest is skipped).
constexpr int kMaxLoopsPerUpdate = 100;

float lerp(float a, float b, float p) { return a + (b - a) * p; }

uint8_t lerp(uint8_t a, uint8_t b, float p)
{
    // Rounds, then clamps in case the progress goes past 1: from 200 to 250 at 1.2 gives 260,
    // stored as 255.
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(float(a), float(b), p)), 0L, 255L));
}

// Mixes field by field. Skews are treated as plain numbers, with no wrapping to the shorter way
// round: halfway from 3 to -3 is 0.
TransformData mix(const TransformData& a, const TransformData& b, float p)
{
    TransformData r;
    r.x = lerp(a.x, b.x, p);
    r.y = lerp(a.y, b.y, p);
    r.skewX = lerp(a.skewX, b.skewX, p);
    r.skewY = lerp(a.skewY, b.skewY, p);
    r.scaleX = lerp(a.scaleX, b.scaleX, p);
    r.scaleY = lerp(a.scaleY, b.scaleY, p);
    r.color = Color4B(lerp(a.color.r, b.color.r, p), lerp(a.color.g, b.color.g, p),
                      lerp(a.color.b, b.color.b, p), lerp(a.color.a, b.color.a, p));
    return r;
}

} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature)
{
    ArmatureAnimation* animation = new ArmatureAnimation();
    // A plain pointer, not a reference: the armature holds the animation, and its destructor sets
    // this back to null.
    animation->_armature = armature;
    animation->autorelease();
    return animation;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const
{
    // Gives the returned reference something lasting to point at before a movement has been
    // played.
    static const std::string none;
    return _movement ? _movement->name : none;
}

size_t ArmatureAnimation::getMovementCount() const
{
    return _animation ? _animation->movements.size() : 0;
}

// Switches movement, rewinds the playhead, makes a track for each bone and poses frame 0 at once.
// The START event is just queued; update() delivers it, so no callback runs inside play().
void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop)
{
    if (!_armature) return; // the armature is gone; a held animation plays nothing
    const std::string& armatureName = _armature ? _armature->getName() : movementName;
    const MovementData* movement = _animation ? _animation->getMovement(movementName) : nullptr;
    if (!movement) {
        LOGW(kTag, "armature: armature \"%s\" has no movement \"%s\"", armatureName.c_str(),
             movementName.c_str());
        return;
    }
    _movement = movement;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _blendFrames = static_cast<float>(durationTo < 0 ? movement->durationTo : durationTo);
    _blendElapsed = 0.f;
    _frame = 0.f;
    _playing = true;
    _paused = false;
    _complete = false;
    _tracks.clear();
    for (Bone* bone : _armature->getBones()) {
        Track track;
        track.bone = bone;
        track.data = movement->getBoneData(bone->getName());
        // Taken from the bone as it stands, even halfway through another movement, so the blend
        // starts without a jump.
        track.from = bone->tween();
        // Also turned off for bones this movement does not mention, so the last movement's setting
        // does not linger.
        bone->setColorEnabled(track.data && track.data->hasColor);
        _tracks.push_back(track);
    }
    for (const MovementBoneData& data : movement->bones) {
        // insert() reports true just the first time a key is added, so replaying the movement does
        // not repeat the warning.
        if (!_armature->getBone(data.name) && _warned.insert(movement->name + "/" + data.name).second) {
            LOGW(kTag, "armature: movement \"%s\" of \"%s\" names unknown bone \"%s\" (ignored)",
                 movement->name.c_str(), armatureName.c_str(), data.name.c_str());
        }
    }
    _movementEvents.push_back({MovementEventType::START, movement->name});
    applyPose();
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    if (!_animation || index < 0 || index >= static_cast<int>(_animation->movements.size())) {
        LOGW(kTag, "armature: armature \"%s\" has no movement %d",
             _armature ? _armature->getName().c_str() : "", index);
        return;
    }
    play(_animation->movements[static_cast<size_t>(index)].name, durationTo, loop);
}

// The bones keep their pose and the playhead its place; no COMPLETE event is queued.
void ArmatureAnimation::stop()
{
    _playing = false;
    _paused = false;
}

void ArmatureAnimation::pause() { _paused = true; }

void ArmatureAnimation::resume() { _paused = false; }

// Advances, poses, then delivers events, so callbacks see the new pose. Delivery also happens
// while stopped or paused, since events may still be queued.
void ArmatureAnimation::update(float dt)
{
    if (_playing && !_paused && _movement) {
        float advance = dt * kFramesPerSecond * _speedScale * _movement->speedScale;
        _frame += advance;
        _blendElapsed += advance;
        float duration = static_cast<float>(_movement->duration);
        // A movement of zero length completes on its first update, or, if looped, rests at frame 0
        // without loop events.
        if (duration <= 0.f || _frame >= duration) {
            if (!_loop) {
                _frame = std::max(duration, 0.f);
                _playing = false;
                _complete = true;
                _movementEvents.push_back({MovementEventType::COMPLETE, _movement->name});
            } else if (duration <= 0.f) {
                _frame = 0.f;
            } else {
                int loops = 0;
                while (_frame >= duration && loops < kMaxLoopsPerUpdate) {
                    // Subtracting keeps the remainder: with a duration of 30, a playhead at 70
                    // gives two loop events and frame 10.
                    _frame -= duration;
                    ++loops;
                    _movementEvents.push_back({MovementEventType::LOOP_COMPLETE, _movement->name});
                }
                if (_frame >= duration) _frame = std::fmod(_frame, duration);
                // Forgetting the last key makes the current one apply its display, z order and
                // event again, even on a track with a single key.
                for (Track& track : _tracks) track.lastKey = -1;
            }
        }
        applyPose();
    }
    dispatch();
}

void ArmatureAnimation::applyPose()
{
    if (!_movement || !_armature) return;
    // The share of the new pose: 5 of 20 blend frames gives 0.25, and no blend frames means the
    // new pose at once.
    float blend = _blendFrames > 0.f ? std::min(1.f, _blendElapsed / _blendFrames) : 1.f;
    for (Track& track : _tracks) poseTrack(track, blend);
    _armature->updateBones();
}

void ArmatureAnimation::poseTrack(Track& track, float blend)
{
    Bone* bone = track.bone;
    // A bone without key frames in this movement goes to these default values.
    TransformData target;
    if (track.data && !track.data->frames.empty()) {
        const std::vector<FrameData>& frames = track.data->frames;
        // Finds the first key after the playhead; the one before it is current, so the keys must
        // be sorted by frameIndex. With keys at 0, 10 and 20 and the playhead at 12, k is 1. Ahead
        // of the first key, k is 0.
        auto after = std::upper_bound(frames.begin(), frames.end(), _frame,
                                      [](float f, const FrameData& key) { return f < key.frameIndex; });
        size_t k = after == frames.begin() ? 0 : static_cast<size_t>(after - frames.begin()) - 1;
        const FrameData& key = frames[k];
        target = key;
        if (k + 1 < frames.size() && key.tweenEasing != kNoTweenEasing) {
            const FrameData& next = frames[k + 1];
            float span = static_cast<float>(next.frameIndex - key.frameIndex);
            // In that example (12 - 10) / 10 gives 0.2. Ahead of the first key the result is
            // negative, and the clamp below makes it 0.
            float p = span > 0.f ? (_frame - key.frameIndex) / span : 0.f;
            target = mix(key, next, TweenFunction::ease(key.tweenEasing, std::clamp(p, 0.f, 1.f)));
        }
        // Display, z order and event belong to the moment a key becomes current, so they are not
        // repeated on each update.
        if (static_cast<int>(k) != track.lastKey) {
            track.lastKey = static_cast<int>(k);
            int count = static_cast<int>(bone->getDisplayList().size());
            if (key.hasDisplayIndex) {
                // -1 is valid and means no display; an index out of range leaves the current
                // display in place.
                if (key.displayIndex >= -1 && key.displayIndex < count) {
                    bone->changeDisplayWithIndex(key.displayIndex, false);
                } else if (_warned.insert(_movement->name + "/" + bone->getName() + "/dI").second) {
                    LOGW(kTag, "armature: movement \"%s\": bone \"%s\" display index %d out of range (%d displays)",
                         _movement->name.c_str(), bone->getName().c_str(), key.displayIndex, count);
                }
            }
            bone->setFrameZOrder(key.zOrder, key.hasZOrder);
            if (!key.event.empty()) {
                // Keeps both the key's frame and the playhead's, which differ when a step lands
                // past the key.
                _frameEvents.push_back({bone, key.event, key.frameIndex, static_cast<int>(_frame)});
            }
        }
    }
    bone->tween() = blend < 1.f ? mix(track.from, target, blend) : target;
}

void ArmatureAnimation::dispatch()
{
    if (_movementEvents.empty() && _frameEvents.empty()) return;
    std::vector<PendingFrameEvent> frameEvents;
    std::vector<PendingMovementEvent> movementEvents;
    // Swapping empties the queues first, so events queued by a callback, for instance through
    // play(), wait for the next dispatch and do not disturb the lists being walked.
    frameEvents.swap(_frameEvents);
    movementEvents.swap(_movementEvents);
    // A callback may drop the last other reference to this animation.
    retain();
    // Frame events go first, so one on the final key arrives before the COMPLETE of the same
    // update.
    for (const PendingFrameEvent& e : frameEvents) {
        // Called through a copy, because the callback may replace _frameCallback while it is
        // running.
        FrameEventCallback callback = _frameCallback;
        if (callback) callback(e.bone, e.event, e.origin, e.current);
    }
    for (const PendingMovementEvent& e : movementEvents) {
        MovementEventCallback callback = _movementCallback;
        // Tested for each event, since an earlier callback may have led to the armature's
        // destruction.
        if (callback && _armature) callback(_armature, e.type, e.movement);
    }
    release();
}

} // namespace engine
