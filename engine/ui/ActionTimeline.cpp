/*
 * Plays keyframe tracks on a node tree in whole frames. Starting on a target resolves each track's
 * node path into a binding; step turns elapsed time into frames, advanceFrame moves the position
 * and handles the end of the range, and applyFrame writes the keyed values to the bound nodes. The
 * keyframe data is shared and read-only, while position, range and bindings belong to the
 * instance. Playback may be set up before the target is known: with no bindings nothing is
 * written, and startWithTarget then applies the current frame.
 */
#include "engine/ui/ActionTimeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

constexpr float kFrameTime = 1.f / ActionTimeline::FRAMES_PER_SECOND;

// "a/b/c": each name searched depth-first under the node found before; "" is the root.
Node* resolvePath(Node* root, const std::string& path)
{
    Node* node = root;
    size_t begin = 0;
    while (node && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // Empty names are passed over, so "a//b" and "/a/b" resolve like "a/b".
        if (end > begin) node = node->findNodeByName(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return node;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

ActionTimeline* ActionTimeline::create()
{
    return create(std::make_shared<ui::TimelineData>());
}

ActionTimeline* ActionTimeline::create(std::shared_ptr<const ui::TimelineData> data)
{
    auto* timeline = new (std::nothrow) ActionTimeline();
    if (!timeline) return nullptr;
    // Null data is replaced by an empty set, because the other methods dereference _data without a
    // check.
    timeline->_data = data ? std::move(data) : std::make_shared<ui::TimelineData>();
    timeline->_endFrame = timeline->_data->duration;
    timeline->autorelease();
    return timeline;
}

// Shares the keyframe data and copies speed and callback. Position, play state and bindings are
// not copied, so the clone has to be played and started itself.
ActionTimeline* ActionTimeline::clone() const
{
    ActionTimeline* copy = create(_data);
    if (!copy) return nullptr;
    copy->_timeSpeed = _timeSpeed;
    copy->_lastFrameCallback = _lastFrameCallback;
    return copy;
}

int ActionTimeline::getDuration() const
{
    return _data->duration;
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const
{
    return std::any_of(_data->animations.begin(), _data->animations.end(),
                       [&](const ui::AnimationData& a) { return a.name == name; });
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const
{
    for (const ui::AnimationData& a : _data->animations) {
        if (a.name == name) return AnimationInfo{a.name, a.start, a.end};
    }
    // An unknown name gives a default AnimationInfo; isAnimationInfoExists tells the two cases
    // apart.
    return AnimationInfo{};
}

// --- Playing --------------------------------------------------------------------------------

void ActionTimeline::play(const std::string& name, bool loop)
{
    for (const ui::AnimationData& a : _data->animations) {
        if (a.name == name) {
            gotoFrameAndPlay(a.start, a.end, loop);
            return;
        }
    }
    LOGW("ui", "ui: timeline has no animation named '%s'", name.c_str());
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    gotoFrameAndPlay(startFrame, _data->duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    // Each new playback or pause changes this number, which is how advanceFrame notices that a
    // callback has taken over.
    ++_playGeneration;
    // Negative starts become 0 and an end before the start collapses onto it: (-3, 5) plays 0 to
    // 5, and (8, 2) plays the single frame 8.
    _startFrame = std::max(0, startFrame);
    _endFrame = std::max(_startFrame, endFrame);
    _currentFrame = _startFrame;
    _loop = loop;
    _playing = true;
    _accumulated = 0.f;
    applyFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int frame)
{
    ++_playGeneration;
    _playing = false;
    _currentFrame = std::max(0, frame);
    _accumulated = 0.f;
    applyFrame(_currentFrame);
}

void ActionTimeline::startWithTarget(Node* target)
{
    // The base call comes first, since bindTracks resolves paths from _target.
    Action::startWithTarget(target);
    bindTracks();
    applyFrame(_currentFrame);
}

void ActionTimeline::stop()
{
    _bindings.clear();
    Action::stop();
}

void ActionTimeline::bindTracks()
{
    _bindings.clear();
    if (!_target) return;
    for (const ui::TrackData& track : _data->tracks) {
        Node* node = resolvePath(_target, track.node);
        if (!node) {
            LOGW("ui", "ui: timeline track names node '%s', which the layout does not have",
                 track.node.c_str());
            continue;
        }
        // The root is the action's own target and is not retained (it owns the action).
        Binding binding;
        if (node != _target) binding.node = node;
        // Points into _data, which this action co-owns, so the track lives at least as long as the
        // binding.
        binding.track = &track;
        _bindings.push_back(std::move(binding));
    }
}

void ActionTimeline::step(float dt)
{
    if (!_playing || !_target) return;
    // Time short of a frame is carried over. At 60 frames per second and speed 1, a dt of 0.04 s
    // advances two frames and leaves about 0.0067 s.
    _accumulated += dt * _timeSpeed;
    // A small allowance so that steps of exactly 1/60 s in floats advance one frame each.
    while (_playing && _accumulated >= kFrameTime - 1e-5f) {
        _accumulated -= kFrameTime;
        if (!advanceFrame()) break;
    }
}

// Advances one frame and returns whether step may go on. In a range of 0 to 2 the first call shows
// frame 1 and returns true; the second shows frame 2 and goes on to the end handling below.
bool ActionTimeline::advanceFrame()
{
    if (_currentFrame < _endFrame) {
        ++_currentFrame;
        applyFrame(_currentFrame);
    }
    if (_currentFrame < _endFrame) return true;

    const unsigned int generation = _playGeneration;
    // The callback may drop the last outside reference to this action; this one keeps the members
    // read after it valid.
    RefPtr<ActionTimeline> keep(this);
    if (_lastFrameCallback) {
        // A copy: the callback may clear or replace itself.
        std::function<void()> callback = _lastFrameCallback;
        callback();
    }
    // The callback started something else: that playback stands as it is.
    if (generation != _playGeneration) return false;
    if (_loop) {
        // The start frame is applied in the same tick as the end frame, so looping 0 to 10 takes
        // ten ticks a round.
        _currentFrame = _startFrame;
        applyFrame(_currentFrame);
        return true;
    }
    _playing = false;
    return false;
}

// --- Applying keyframes ---------------------------------------------------------------------

void ActionTimeline::applyFrame(int frame)
{
    for (Binding& binding : _bindings) apply(binding, frame);
}

void ActionTimeline::apply(Binding& binding, int frame)
{
    Node* node = binding.node ? binding.node.get() : _target;
    const std::vector<ui::FrameData>& frames = binding.track->frames;
    if (!node || frames.empty()) return;
    // The last keyframe at or before the frame (the first one before it starts).
    size_t i = 0;
    while (i + 1 < frames.size() && frames[i + 1].frame <= frame) ++i;
    // The search above stops at the first later keyframe, so frames must be sorted by ascending
    // frame number.
    const ui::FrameData& a = frames[i];
    // No next key is used before the first keyframe or after the last, so the value is held there.
    // With keys at 10 and 20, frame 5 shows the first key's value and frame 15 blends with t =
    // 0.5.
    const ui::FrameData* b = (i + 1 < frames.size() && a.frame <= frame) ? &frames[i + 1] : nullptr;
    float t = 0.f;
    if (b && a.tween && b->frame > a.frame) {
        t = std::clamp(float(frame - a.frame) / float(b->frame - a.frame), 0.f, 1.f);
    } else {
        b = nullptr;
    }

    switch (binding.track->property) {
    case ui::TimelineProperty::Position:
        node->setPosition(b ? Vec2::lerp(a.vec, b->vec, t) : a.vec);
        break;
    case ui::TimelineProperty::Scale: {
        const Vec2 s = b ? Vec2::lerp(a.vec, b->vec, t) : a.vec;
        node->setScale(s.x, s.y);
        break;
    }
    case ui::TimelineProperty::Rotation:
        node->setRotation(b ? lerp(a.number, b->number, t) : a.number);
        break;
    case ui::TimelineProperty::Visible:
        // A flag has no in-between, so it switches when its keyframe is reached.
        node->setVisible(a.flag);
        break;
    case ui::TimelineProperty::Opacity:
        // Rounded, because a plain cast would cut 127.9 down to 127.
        node->setOpacity(static_cast<uint8_t>(std::lround(b ? lerp(a.number, b->number, t) : a.number)));
        break;
    case ui::TimelineProperty::Color: {
        Color3B c = a.color;
        if (b) {
            c = Color3B(static_cast<uint8_t>(std::lround(lerp(a.color.r, b->color.r, t))),
                        static_cast<uint8_t>(std::lround(lerp(a.color.g, b->color.g, t))),
                        static_cast<uint8_t>(std::lround(lerp(a.color.b, b->color.b, t))));
        }
        node->setColor(c);
        break;
    }
    case ui::TimelineProperty::Image:
        // Apply runs on every frame, so the texture is loaded only when the name differs from the
        // last one this binding applied.
        if (a.image == binding.lastImage) break;
        binding.lastImage = a.image;
        if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
            image->loadTexture(a.image);
        } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
            button->loadTextureNormal(a.image);
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            sprite->setTexture(a.image);
        }
        break;
    }
}

} // namespace engine
