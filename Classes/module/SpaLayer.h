#pragma once
// The base of the spa: a layout screen holding the heroine's face as a skeleton model and a
// pager of tools read from a CSV tool table. Every time it enters the stage it installs its
// tool callbacks in the tool manager (begin, move, end, touchTool, notUse; the click callback
// is the scene's own), it hears the logic events of the tools' logic objects while it lives,
// a page turn clears what the previous page's tools left on the model, and it shows, hides
// and fades the model's slots (a slot is shown while its colour's alpha is not 0).

#include "util/StudioLayer.h"

#include <string>

class Tool;
class ToolPageControl;

namespace engine {
class EventCustom;
class EventListenerCustom;
class SkeletonAnimation;
} // namespace engine

class SpaLayer : public StudioLayer {
public:
    bool initWithFile(const std::string& path) override;
    bool initWithCSBFile(const std::string& path) override;
    bool initWithNoFile();

    // The tools of the table on a new pager whose page callback is pageChange; the current
    // page becomes the pager's (1 after loading). Never null unless the pager cannot be made.
    ToolPageControl* loadTools(const std::string& csvPath, float pagerHeight, float marginBottom);

    // The slot exists and its alpha is not 0.
    bool isBoneShow(const std::string& slot) const;
    // The slot shows the whole picture at `imagePath`.
    void changeBoneSkin(const std::string& slot, const std::string& imagePath);
    // Alpha 0 / alpha 1; a missing slot is ignored.
    void hideBone(const std::string& slot);
    void showBone(const std::string& slot);
    // Both run as one repeat of n = duration / 0.1 instant steps of delta = 1 / (duration / 0.1)
    // (single precision), so they are done on the action's first step. fadeBoneSkinIn lowers
    // the alpha (an alpha of 0.001 or less becomes 0); fadeBoneSkinOut raises it (within 0.001
    // of 1 it becomes 1) and only runs on a shown slot. A missing slot is ignored.
    void fadeBoneSkinIn(const std::string& slot, float duration);
    void fadeBoneSkinOut(const std::string& slot, float duration);

    engine::SkeletonAnimation* getModel() const { return _model; }
    ToolPageControl* getPager() const { return _pager; }
    int getCurPage() const { return _curPage; }

    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    // Nothing of their own: the screen base's (its children hear of the fade).
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    virtual void pageChange(long page);

protected:
    SpaLayer() = default;
    ~SpaLayer() override;

    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void preHideModel() = 0;
    virtual void toolAdded(Tool*) {}
    virtual bool touchTool(Tool*) { return true; }
    virtual void toolCanNotUse(Tool*) {}
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool*) {}
    virtual void toolEnd(Tool*) {}
    virtual void logicDone(engine::EventCustom*) {}
    virtual void logicBegin(engine::EventCustom*) {}
    virtual void logicMove(engine::EventCustom*) {}

    // The slot's alpha, or `missing` when the model lacks it (or there is no model).
    float slotAlpha(const std::string& slot, float missing = 0.f) const;
    // Sets the slot's alpha; false when the slot is missing. Logs when there is no model.
    bool setSlotAlpha(const std::string& slot, float alpha);

    engine::EventListenerCustom* _logicDoneListener = nullptr;
    engine::EventListenerCustom* _logicBeginListener = nullptr;
    engine::EventListenerCustom* _logicMoveListener = nullptr; // the three retained
    engine::SkeletonAnimation* _model = nullptr;                // not owned: a child of the screen
    ToolPageControl* _pager = nullptr;                          // not owned: a child of the layout
    int _curPage = 0;

private:
    bool finishInit();
    void runStepFade(const std::string& slot, float duration, bool lower);
};
