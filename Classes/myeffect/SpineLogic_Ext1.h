#pragma once
// A make-up slot painter of its own family (not a SpineLogic), painting as SpineLogic does
// with the brush picture it already has: target "makeup/<targetPath>/<index>.png"; a new
// "eyebrow1" canvas starts showing the whole target. Its canvas stays in the cache when the
// logic goes, so a painted slot shows its strokes again on the next visit's model.

#include "component/runtimetool/Logic_MakeUp.h"
#include "myeffect/SlotPainter.h"

#include <string>

class SpineLogic_Ext1 : public Logic_MakeUp {
public:
    RUNTIME_CREATOR(SpineLogic_Ext1)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    // Fades the painting out (0.3 s, tinting black), then clears the canvas.
    void clearResults() override;
    // index = n, and the target follows "makeup/<targetPath>/<n>.png".
    void updateIndex(long index) override;

    const std::string& getTargetPath() const { return _painter.targetPath(); }
    ScribbleSpineNode* getCanvas() const { return _painter.canvas(); }

protected:
    SpineLogic_Ext1() = default;

    // The target path, the skeleton and the slot canvas (retained while held).
    SlotPainter _painter;
};
