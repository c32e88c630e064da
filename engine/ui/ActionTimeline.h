#pragma once
// The timeline of a layout file: keyframed position, scale, rotation, visibility, opacity,
// colour and picture of the layout's nodes, with named animations (a start and an end
// frame). Run it on the layout's root (root->runAction(timeline)); it then plays at 60
// frames per second of game time. Reaching the end frame of what plays calls the last-frame
// callback (every loop when looping); the callback may clear or replace itself and start
// another animation.

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

class ActionTimeline : public Action {
public:
    static constexpr float FRAMES_PER_SECOND = 60.f;

    static ActionTimeline* create();
    static ActionTimeline* create(std::shared_ptr<const ui::TimelineData> data);

    // Plays the named animation from its start frame; an unknown name logs and changes nothing.
    void play(const std::string& name, bool loop);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }

    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getDuration() const;
    void setTimeSpeed(float speed) { _timeSpeed = speed; }
    float getTimeSpeed() const { return _timeSpeed; }

    bool isAnimationInfoExists(const std::string& name) const;
    AnimationInfo getAnimationInfo(const std::string& name) const;

    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Stays on its node until removed.
    bool isDone() const override { return false; }
    ActionTimeline* clone() const override;

protected:
    ActionTimeline() = default;

    struct Binding {
        RefPtr<Node> node;
        const ui::TrackData* track = nullptr;
        std::string lastImage;
    };

    void bindTracks();
    void applyFrame(int frame);
    void apply(Binding& binding, int frame);
    // The frame after the current one; true when playback may go on.
    bool advanceFrame();

    std::shared_ptr<const ui::TimelineData> _data;
    std::vector<Binding> _bindings;
    bool _playing = false;
    bool _loop = false;
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    float _timeSpeed = 1.f;
    float _accumulated = 0.f;
    unsigned int _playGeneration = 0;
    std::function<void()> _lastFrameCallback;
};

} // namespace engine
