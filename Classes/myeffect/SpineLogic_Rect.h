#pragma once
// Slot boxes of a skeleton model named by the bean's boneName as a cell list "{a,b,...}":
// every move whose current point lies in a box reports "logic_move" {tool, that slot} (the
// first box in list order). The boxes are taken from where the slots are drawn at the first
// touch-down and kept for the logic's life; a missing slot keeps an empty box.

#include "myeffect/SpineLogic.h"

#include "engine/base/Rect.h"

#include <string>
#include <vector>

class SpineLogic_Rect : public SpineLogic {
public:
    RUNTIME_CREATOR(SpineLogic_Rect)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void clearResults() override {}

    const std::vector<std::string>& getSlotNames() const { return _slotNames; }
    const std::vector<engine::Rect>& getBoxes() const { return _boxes; }

protected:
    SpineLogic_Rect() = default;
    // The first box holding p among the first `limit` boxes; -1 when none.
    int boxAt(const engine::Vec2& p, size_t limit) const;

    std::vector<engine::Rect> _boxes;
    std::vector<std::string> _slotNames;
};

// Tweezers over two spots (the first two names): while the finger is held over an unfinished
// spot, every 0.6 s after touch-down it reports "logic_move" {tool, spot}, bursts two
// particles at the finger and plays the pinch on the tool's use picture. The scene marks a
// spot finished with setLogicUse.
class SpineLogic_8 : public SpineLogic_Rect {
public:
    RUNTIME_CREATOR(SpineLogic_8)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    void setLogicUse(const std::string& name);

    bool isSpotEnabled(int spot) const { return spot >= 0 && spot < 2 && _enabled[spot]; }
    bool isHolding() const { return _holding; }

protected:
    SpineLogic_8() = default;
    void scheduleCut();

    bool _enabled[2] = {true, true};
    int _chosen = 0;
    bool _holding = false;
    engine::Vec2 _particlePoint;
};
