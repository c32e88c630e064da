#pragma once
// A make-up slot painter of its own family (not a SpineLogic): target
// "makeup/<targetPath>/<index>.png", the shade set by the make-up table with updateIndex when
// the player picks another. A new canvas gets one warm-up stamp of the brush at its corner
// (0, 0) as it is made; every move takes the current shade again before it paints, so a shade
// picked mid-stroke shows at once. Its canvas leaves the cache with it, so each visit starts
// clean.

#include "component/runtimetool/Logic_MakeUp.h"
#include "myeffect/SlotPainter.h"

#include <string>

class SpineLogic_Ext : public Logic_MakeUp {
public:
    RUNTIME_CREATOR(SpineLogic_Ext)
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
    SpineLogic_Ext() = default;
    ~SpineLogic_Ext() override;

    // The target path, the skeleton and the slot canvas (retained while held).
    SlotPainter _painter;
};
