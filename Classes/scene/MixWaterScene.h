#pragma once
// The magic-water potion game: three target bottles (drawn at random from nine) are shown;
// the player drags those bottles from the shelf into the jar, where a skeleton animation pours
// each; then stirs the jar with the wand until the bar is full; the potion fills an empty
// bottle, and the interlude follows. A skip button leaves at any time; the scene changes once.

#include "module/MixLayer.h"

#include <functional>
#include <map>
#include <vector>

class FindPosSprite;
class Tool;

namespace engine {
class ActionTimeline;
class Armature;
class ParticleSystem;
class Scene;
class SkeletonAnimation;
namespace ui {
class ImageView;
class LoadingBar;
} // namespace ui
} // namespace engine

class MixWaterScene : public MixLayer {
public:
    static constexpr const char* kDoneMark = "done";
    // Stir moves inside the jar per percent of the bar.
    static constexpr int kMovesPerPercent = 5;

    static engine::Scene* scene();
    static MixWaterScene* create();

    // Appends `count` different numbers from min..max to `list`; max < min draws none. The
    // range limits the count.
    static void randomNotRepeat(int min, int max, int count, std::vector<int>& list);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;

    const std::vector<int>& getTargets() const { return _targets; }
    const std::map<int, int>& getPoured() const { return _poured; }
    bool isBusy() const { return _busy; }
    const engine::Rect& getJarRect() const { return _jarRect; }
    engine::ui::LoadingBar* getProgressBar() const { return _progressBar; }
    const std::vector<engine::ui::ImageView*>& getTargetViews() const { return _targetViews; }
    engine::SkeletonAnimation* getPourAnimation() const { return _pourAnimation; }
    FindPosSprite* getWand() const { return _wand; }
    FindPosSprite* getEmptyBottle() const { return _emptyBottle; }
    bool isLeaving() const { return _leaving; }

    void magicStickMoveCall();
    void magicStickEndCall();

protected:
    MixWaterScene() = default;
    ~MixWaterScene() override;

    void initModel() override {}
    void replaceModel() override {}
    void preHideModel() override {}
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;

private:
    // Runs fn on this screen after `seconds` (dies with the screen).
    void after(float seconds, std::function<void()> fn);
    bool initUI();
    void initTool();
    void initTargetBottle();
    void initBottleAnimation();
    void initParticle();
    void noticeTarget();
    void toolIsUsing();
    void bottleAniCompleteCall(int track, int loops);
    void toolIsExit();
    void pourComplete();
    void mixComplete();
    void particleSpreadIn();
    void allCompleted();
    // Replaces the scene by the interlude once; later requests do nothing.
    void leaveToInterlude();
    void stopStirSound();

    static bool s_noticing;

    std::vector<int> _targets;
    std::map<int, int> _poured;
    bool _busy = false;
    engine::Rect _jarRect;
    int _targetIndex = 0;
    Tool* _pouringTool = nullptr;
    engine::ActionTimeline* _mixTimeline = nullptr; // retained
    engine::ui::LoadingBar* _progressBar = nullptr;
    int _stirCount = 0;
    std::vector<engine::ui::ImageView*> _targetViews;
    engine::SkeletonAnimation* _pourAnimation = nullptr;
    FindPosSprite* _wand = nullptr;
    bool _stirSoundOn = false;
    int _stirSoundId = -1;
    FindPosSprite* _emptyBottle = nullptr;
    engine::ParticleSystem* _smoke = nullptr;
    engine::ParticleSystem* _fire = nullptr;
    engine::ParticleSystem* _itemDisplay = nullptr;
    engine::ParticleSystem* _spread = nullptr;
    engine::ParticleSystem* _sparkleWater = nullptr;
    engine::Armature* _handHint = nullptr;
    engine::ui::ImageView* _jar = nullptr;
    bool _stirDone = false;
    bool _leaving = false;
};
