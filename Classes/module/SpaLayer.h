#pragma once
// The base of the spa: a tool screen holding the heroine's face as a skeleton model and a
// pager of tools read from a CSV tool table. A page turn clears what the previous page's tools
// left on the model, and it shows, hides and fades the model's slots (a slot is shown while its
// colour's alpha is not 0).

#include "module/ToolScreenLayer.h"

#include <string>

class Tool;
class ToolPageControl;

namespace engine {
class SkeletonAnimation;
} // namespace engine

class SpaLayer : public ToolScreenLayer {
public:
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

    virtual void pageChange(long page);

protected:
    SpaLayer() = default;

    void toolBegin(Tool* tool) override;

    // The slot's alpha, or `missing` when the model lacks it (or there is no model).
    float slotAlpha(const std::string& slot, float missing = 0.f) const;
    // Sets the slot's alpha; false when the slot is missing. Logs when there is no model.
    bool setSlotAlpha(const std::string& slot, float alpha);

    engine::SkeletonAnimation* _model = nullptr;                // not owned: a child of the screen
    ToolPageControl* _pager = nullptr;                          // not owned: a child of the layout
    int _curPage = 0;

private:
    void runStepFade(const std::string& slot, float duration, bool lower);
};
