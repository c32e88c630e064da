#pragma once
// The slot painters of a skeleton model: each keeps one canvas glued into the slot named by
// the bean's boneName (a ScribbleSpineNode from the process-wide canvas cache, so one tool can
// erase what another painted) and paints the finger's strokes into it, revealing a target
// picture (the chosen shade) through the bean's brush.
//
// SpineLogic: target "makeup/<targetPath>/<index>.png"; a new "eyebrow" canvas starts showing
// the whole target. Its canvas stays in the cache when the logic goes, so a painted slot
// shows its strokes again on the next visit's model.

#include "component/runtimetool/Logic_MakeUp.h"
#include "myeffect/SlotPainter.h"

#include <string>

class SpineLogic : public Logic_MakeUp {
public:
    RUNTIME_CREATOR(SpineLogic)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    // Fades the painting out (0.3 s, tinting black), then clears the canvas.
    void clearResults() override;
    // index = n, and the target follows "makeup/<targetPath>/<n>.png".
    void updateIndex(long index) override;

    // Open to the scenes: the make-up table points a canvas at a picture of its own choosing.
    const std::string& getTargetPath() const { return _painter.targetPath(); }
    void setTargetPath(const std::string& path) { _painter.setTargetPath(path); }
    ScribbleSpineNode* getCanvas() const { return _painter.canvas(); }
    engine::SkeletonAnimation* getSkeleton() const { return _painter.skeleton(); }

protected:
    SpineLogic() = default;
    ~SpineLogic() override;

    // The target path from targetPath and the index, in the class's own pattern.
    virtual void formatTargetPath();
    void formatTargetPath(const char* pattern, long number) { _painter.formatTarget(_bean, pattern, number); }
    // Whether a canvas found in the cache takes this logic's target and brush at once.
    virtual bool reaimsCachedCanvas() const { return true; }
    // Whether a missing slot is worth a log line.
    virtual bool logsMissingSlot() const { return true; }
    // The brush and target set-up of a canvas just made (bound, not yet in the scene); it
    // puts the canvas in the scene (slotkit::standInScene) at its own moment.
    virtual void setUpNewCanvas();
    // The slot whose new canvas starts showing the whole target.
    virtual const char* prefilledSlot() const { return "eyebrow"; }

    const std::string& brushPath() const { return SlotPainter::brushOf(_bean); }

    // The target path, the skeleton and the slot canvas (retained while held).
    SlotPainter _painter;
    // Set by the classes whose canvas leaves the cache with them.
    bool _dropsCanvasFromCache = false;
};

// As SpineLogic; a colour picked with updateIndex(int) shows in the very next stroke. Its
// canvas leaves the cache with it, so each visit starts clean.
class SpineLogic1 : public SpineLogic {
public:
    RUNTIME_CREATOR(SpineLogic1)
    using SpineLogic::updateIndex;
    virtual void updateIndex(int index);

protected:
    SpineLogic1() { _dropsCanvasFromCache = true; }
};

// The spa painter: target "<targetPath>/<index>.png" (updateIndex(long) still switches it to
// the make-up pattern, as the spa's tables expect); no pre-filled slot.
class SpineLogic1_Spa : public SpineLogic {
public:
    RUNTIME_CREATOR(SpineLogic1_Spa)
    using SpineLogic::updateIndex;
    // index = n, target "<targetPath>/<n>.png"; the canvas takes it at the next touch.
    virtual void updateIndex(int index);

protected:
    SpineLogic1_Spa() { _dropsCanvasFromCache = true; }
    void formatTargetPath() override;
    const char* prefilledSlot() const override { return ""; }
};
