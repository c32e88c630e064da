#pragma once
// Small variations of the base logics: MyLogic_e1 wipes its painting at every release,
// MyLogic_e4 wipes bubbles every 0.1 s, MyLogic_e6 is Logic_6 under the game's name, and
// MyLogic_11 gives its canvases the eraser again before reporting the end.

#include "component/runtimetool/Logic_1.h"
#include "component/runtimetool/Logic_11.h"
#include "component/runtimetool/Logic_4.h"
#include "component/runtimetool/OperateLogic_rect.h"

class MyLogic_e1 : public Logic_1 {
public:
    RUNTIME_CREATOR(MyLogic_e1)
    void touchEnd(const engine::Vec2& point) override;

protected:
    MyLogic_e1() = default;
};

class MyLogic_e4 : public Logic_4 {
public:
    RUNTIME_CREATOR(MyLogic_e4)

protected:
    MyLogic_e4() : Logic_4(0.1f) {}
};

class MyLogic_e6 : public Logic_6 {
public:
    RUNTIME_CREATOR(MyLogic_e6)

protected:
    MyLogic_e6() = default;
};

class MyLogic_11 : public Logic_11 {
public:
    RUNTIME_CREATOR(MyLogic_11)
    void touchEnd(const engine::Vec2& point) override;

protected:
    MyLogic_11() = default;
};
