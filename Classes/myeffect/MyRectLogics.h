#pragma once
// The game's part logics on the rectangles: Logic_8_s fades a part in five steps twice as fast
// as Logic_8 (a step every 22nd move), Logic_6_visiable hides parts only while the tool's use
// picture shows, and Mylogic_8_EX is the hair-change brush: rubbing the hair at the sides of
// the upper half of the screen swaps the bone's picture for "hair/<targetPath>/<index>.png"
// every 92nd counted move.

#include "component/runtimetool/OperateLogic_rect.h"

class Logic_8_s : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(Logic_8_s)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    Logic_8_s() = default;

    int _moveCount = 0;
};

class Logic_6_visiable : public OperateLogic_rect {
public:
    RUNTIME_CREATOR(Logic_6_visiable)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

protected:
    Logic_6_visiable() = default;
};

class Mylogic_8_EX : public Logic_8 {
public:
    RUNTIME_CREATOR(Mylogic_8_EX)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    virtual void updateIndex(long index) { _index = index; }

protected:
    Mylogic_8_EX();

    float _visibleWidth = 0.f;
    float _visibleHeight = 0.f;
    long _index = 1;
};
