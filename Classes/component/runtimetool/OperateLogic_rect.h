#pragma once
// Logics that act on the parts of the model under the finger: every bone whose name contains
// the bean's boneName and that has a display is a rectangle (its display's world rectangle,
// taken once in dataRefresh). Logic_5 reveals a part once, Logic_6 hides it on every move over
// it, Logic_8 fades it in five steps as the finger keeps rubbing it. Each step or reveal sends
// "logic_done" with the part's bone name.

#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"

#include <map>
#include <string>

namespace engine {
class Armature;
class Bone;
} // namespace engine

class OperateLogic_rect : public OperateLogic {
public:
    RUNTIME_CREATOR(OperateLogic_rect)
    void dataRefresh() override;
    // The first name, in name order, whose rectangle holds the point, or "no_rect".
    std::string isInRect(const engine::Vec2& point) const;
    const std::map<std::string, engine::Rect>& getRects() const { return _rects; }

protected:
    OperateLogic_rect() = default;
    // The display of the named bone, when the bone exists and has one.
    engine::Node* displayOf(const std::string& boneName) const;
    // One qualifying move over the named part, counted in `counter`: the move that finds it
    // above `threshold` resets it and, while the display is above opacity 50, makes a fading
    // step (opacity lowered by 51, "logic_done", a burst of the bean's particle at `from`).
    void countFadingMove(int& counter, const std::string& name, const engine::Vec2& from, int threshold);

    // Logic_6's move: the part under `from` is hidden and reported ("logic_done"); its
    // rectangle stays, so every move over it reports again.
    void hidePartUnder(const engine::Vec2& from);

    engine::Armature* _armature = nullptr;
    std::map<std::string, engine::Rect> _rects;
};

class Logic_5 : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(Logic_5)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    Logic_5() = default;
};

class Logic_6 : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(Logic_6)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    Logic_6() = default;
};

class Logic_8 : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(Logic_8)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    Logic_8() = default;

    int _moveCount = 0;
};
