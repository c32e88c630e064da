#pragma once
// Reports the listed parts under the finger: the bean's boneName is a brace list "{a,b}" of
// bones, each a rectangle under its exact name; every move that starts over one sends
// "logic_done" with its name. No particle.

#include "component/runtimetool/OperateLogic_rect.h"

class MyLogic_3 : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(MyLogic_3)
    void dataRefresh() override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    MyLogic_3() = default;
};
