#pragma once
// Reports the touch phases only: "logic_begin" at touch-down, "logic_move" on every move,
// "logic_done" at touch-end and "logic_click" on a tap (name = the bean's boneName), besides
// the base sounds and particle.

#include "component/runtimetool/OperateLogic.h"

class Logic_7 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_7)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    void touchClick(const engine::Vec2& point) override;

protected:
    Logic_7() = default;
};
