#pragma once
// Slot painters that differ from SpineLogic in how their canvas starts and what a touch does.
// All three take targets "<targetPath>/<index>.png" and leave a cached canvas as they find it
// (bound to the current model, target and brush untouched); their canvas leaves the cache
// with them.

#include "myeffect/SpineLogic.h"

#include "engine/base/Vec2.h"

// The canvas gets no target until the first touch-down.
class MySpineLogic_Ext : public SpineLogic {
public:
    RUNTIME_CREATOR(MySpineLogic_Ext)
    // index = n, target "<targetPath>/<n>.png".
    void updateIndex(long index) override;

protected:
    MySpineLogic_Ext() { _dropsCanvasFromCache = true; }
    void formatTargetPath() override;
    bool reaimsCachedCanvas() const override { return false; }
    void setUpNewCanvas() override;
};

// Keeps deepening the last stroke while held: every 0.05 s between touch-down and release it
// paints the last move again (a brush that keeps the canvas only as far as its alpha, so it
// fades what is painted). Release sends "logic_done" {tool, boneName}. Each touch starts from
// its own first point.
class SpineLogic_Soft : public SpineLogic {
public:
    RUNTIME_CREATOR(SpineLogic_Soft)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

protected:
    SpineLogic_Soft() { _dropsCanvasFromCache = true; }
    void formatTargetPath() override;
    bool reaimsCachedCanvas() const override { return false; }
    void setUpNewCanvas() override;
    // One tick of the held-stroke timer.
    virtual void schdulePaint();

private:

    engine::Vec2 _lastFrom;
    engine::Vec2 _lastTo;
};

// The canvas starts showing the whole of "<targetPath>/1.png"; from then on it paints
// "content/spa/dark_circles/dark_circles.png". Wiping leaves it as it is; a missing slot
// is not logged.
class SpineLogic2_Ext : public SpineLogic {
public:
    RUNTIME_CREATOR(SpineLogic2_Ext)
    void clearResults() override {}

protected:
    SpineLogic2_Ext() { _dropsCanvasFromCache = true; }
    void formatTargetPath() override;
    bool reaimsCachedCanvas() const override { return false; }
    bool logsMissingSlot() const override { return false; }
    void setUpNewCanvas() override;
};
