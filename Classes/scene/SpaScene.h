#pragma once
// The spa, first screen of the makeover chain: the heroine's face fills the upper screen and
// the dressing table below holds the pager of the spa's tools. The tools cleanse and rinse the
// face, squeeze pimples and cream their marks, lay masks on both eyes, pluck the brows and put
// on a facial mask; the scene closes her eyes while a face tool works, shows and fades the
// water drops and the blotches, and its finishing tool goes on to the make-up table. It
// writes no game state.
//
// Tools are addressed by (page, index), both 1-based: the table decides what stands where,
// the scene reacts to the places below.

#include "module/SpaLayer.h"

#include <string>

class UIButtonLayer;

namespace engine {
class Scene;
}

class SpaScene : public SpaLayer {
public:
    static constexpr const char* kLayout = "studio/make.csb";
    static constexpr const char* kToolTable = "content/spa/SpaConfig.csv";
    static constexpr const char* kMusic = "sounds/bg/spa,makeup.mp3";
    static constexpr const char* kScreenEvent = "parlor2.0_core_spa";
    static constexpr int kPimples = 5;
    static constexpr int kEyes = 2;
    // The fades of "blotted" and "water_drop": ten steps of 0.1 alpha, 0.05 s apart.
    static constexpr int kSlotFadeSteps = 10;
    static constexpr float kSlotFadeStepSeconds = 0.05f;
    // How long both eye masks stay on before they come off by themselves.
    static constexpr float kEyeMaskSeconds = 2.f;

    static engine::Scene* scene();
    static SpaScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override { SpaLayer::onEnterTransitionDidFinish(); }
    bool onBackKeyDown() override { return true; }
    void pageChange(long page) override;

    void toolClick(Tool* tool);
    // The closed eyelids ("close_eyes") shown / hidden (hidden only when at least half shown).
    void openEye();
    void closeEye();
    void eyeMaskCheckFade();
    void hideEyeMaskDrag(Tool* tool);
    void resetEyeMask();
    // The brow's alpha less 0.1, when above 0 (the stored value may go below 0; it is drawn
    // as 0).
    void subMixBrowAlpha(std::string slot);
    // The tweezers' pinch on the tool's use picture, with its sound.
    void playBrowToolAction(Tool* tool);

    bool isCleansed() const { return _cleansed; }
    bool isBlottedFading() const { return _blottedFading; }
    // 0 untouched, 1 squeezed, 2 creamed; pimple 1..5 (0 out of range).
    int getPimpleState(int pimple) const;
    bool isEyeMaskOn(int eye) const { return eye >= 1 && eye <= kEyes && _eyeMaskOn[eye - 1]; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }

protected:
    SpaScene() = default;
    ~SpaScene() override;

    void initModel() override;
    void replaceModel() override {}
    void preHideModel() override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool*) override {}
    void toolEnd(Tool* tool) override;
    void logicDone(engine::EventCustom* event) override;
    void logicBegin(engine::EventCustom*) override {}
    void logicMove(engine::EventCustom* event) override;

private:
    // The tool stands at (page, index) of the pager.
    bool isTool(Tool* tool, int page, int index) const;
    // The tool stands on `page` at one of the indices first..last.
    bool isToolIn(Tool* tool, int page, int first, int last) const;
    // The ten-step fade of "blotted" or "water_drop"; a new fade of the slot replaces its
    // running one, and the alpha stops at 0.
    void fadeSlotAway(const std::string& slot);
    void stopSlotFade(const std::string& slot);
    void squeezePimple(const std::string& slot, int pimple);
    void creamPimple(const std::string& slot, int pimple);
    void layEyeMask(Tool* tool, int kind, const std::string& slot, int eye);
    void pluckBrow(Tool* tool, const std::string& slot);

    bool _cleansed = false;
    bool _blottedFading = false;
    UIButtonLayer* _buttonBar = nullptr; // not owned: a child of the UI layer
    int _pimpleStates[kPimples] = {0, 0, 0, 0, 0};
    bool _eyeMaskOn[kEyes] = {false, false};
    // The finishing tool has been tapped: later taps do nothing on this visit.
    bool _finishing = false;
};
