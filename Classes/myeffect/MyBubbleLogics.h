#pragma once
// The game's foam logics on Logic_3: a bubble on every move over the bone's picture, growing to
// a random size. MyLogic_1 reads its mask scaled by the bone's bind-pose scale and stops at 151
// bubbles, below the model (z -1); MyLogic_5 has no limit and puts them over it (z 10).

#include "component/runtimetool/Logic_3.h"

class MyLogic_1 : public Logic_3 {
public:
    RUNTIME_CREATOR(MyLogic_1)
    virtual void createBubbles(const engine::Vec2& point);

protected:
    MyLogic_1() = default;
    MaskForm maskForm() const override;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

class MyLogic_5 : public Logic_3 {
public:
    RUNTIME_CREATOR(MyLogic_5)
    virtual void createBubbles(const engine::Vec2& point);

protected:
    MyLogic_5() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};
