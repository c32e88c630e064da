#pragma once
// The intro story the title's play button opens: fifteen scripted steps (pictures that
// cross-fade, the meeting, narration panels with their voices, a phone number typed in, the
// second day and the call), each started by the end of the one before, about 44 s in all, then
// the story map. From step 7 a skip button leads to the map at once. Nothing is stored; the
// back key is swallowed.

#include "util/StudioLayer.h"

#include <string>

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Layer;
class LayerColor;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace engine

class StoryScene : public StudioLayer {
public:
    static constexpr const char* kScreenEvent = "parlor2.0_noncore_story";
    static constexpr int kLastStep = 15;

    static engine::Scene* scene();
    static StoryScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type) override;
    virtual void initModel();

    // Runs step n (2 to 15) of the script; any other number does nothing.
    void goStep(int n);
    // Cross-fades the background to the picture in 1.2 s, then advances the story.
    void fadeChangeBg(const std::string& path);
    // Slides the narration panel out, swaps in text n, slides it back in; its voice follows.
    void changeShowText(int n);

    void step1FlashBg();
    void step2ChangeAndMeet();
    void step6GivePhone();
    void step7InputPhoneNo();
    void step8HeartShowChange();
    void step12PhoneShake();
    void step13PhoneCall();

    // Kept for a longer intro; no step calls them.
    void nextTimeShow(float delay);
    void shineWhite();
    void showWandAndPlay();
    void initListenerLayer();
    void layerTouchEnd(engine::Touch* touch, engine::Event* event);

    int getStep() const { return _step; }
    // True once the story has asked for the map; later requests are dropped.
    bool isLeaving() const { return _leaving; }

protected:
    StoryScene() = default;
    ~StoryScene() override;

private:
    // One more step: the step number goes up by one and that step runs.
    void advance();
    // Runs fn on this screen after `seconds` (dies with the screen).
    void after(float seconds, std::function<void()> fn);
    void runStep3();
    void runStep9To11(int n);
    void runNarrationStep(int n);
    // Asks for the map once; a second skip or the script's own end after a skip does nothing.
    void leaveToMap();

    int _step = 1;
    int _advanceState = 1;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _crossFade = nullptr;
    engine::SkeletonAnimation* _man = nullptr;
    engine::Sprite* _woman = nullptr;
    engine::Sprite* _heart = nullptr;
    engine::ui::ImageView* _narrationPanel = nullptr;
    engine::Node* _meetingGroup = nullptr;
    engine::Node* _phoneGroup = nullptr;
    engine::SkeletonAnimation* _phone = nullptr;
    engine::ui::Button* _advanceButton = nullptr;
    engine::ui::Button* _skipButton = nullptr;
    engine::Size _visibleSize;
    engine::Label* _numberText = nullptr;
    engine::Sprite* _ringingPhone = nullptr;
    engine::SkeletonAnimation* _call = nullptr;
    bool _leaving = false;

    // Used only by the operations no step calls.
    engine::Layer* _wandLayer = nullptr;
    engine::Sprite* _frameSprite = nullptr;
    int _frameCount = 0;
    engine::Layer* _listenerLayer = nullptr; // retained; never on stage
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};
