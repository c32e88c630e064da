#pragma once
// The interlude after the magic-water mix: the filled potion bottle flies across a story
// picture trailing magic powder (6 s along a curve, 2 s off screen at the bottom right), the
// picture changes and a voice praises the result; 11.5 s after entering it asks for the spa.
// There is no input: the back key is taken and does nothing.

#include "util/StudioLayer.h"

namespace engine {
class Action;
class Scene;
class Sprite;
} // namespace engine

class StoryExtScene : public StudioLayer {
public:
    static constexpr float kFlightSeconds = 6.f;
    static constexpr float kExitSeconds = 2.f;

    static engine::Scene* scene();
    static StoryExtScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void onExit() override;
    bool onBackKeyDown() override { return true; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref*, CheckBoxEventType) override {}
    // Kept for a longer interlude; nothing calls it.
    virtual void initModel() {}

    // The flight, the powder trail and the picture change, then the spa.
    void playUseMagic();
    // The bottle fills: pictures 1, 2, 3 at 0.1 s each, ending on 3.
    void useMagicWater();

    engine::Sprite* getBottle() const { return _bottle; }

protected:
    StoryExtScene() = default;
    ~StoryExtScene() override;

private:
    engine::Action* _fillAnimation = nullptr; // retained
    engine::Sprite* _bottle = nullptr;
    engine::Size _visibleSize;
};
