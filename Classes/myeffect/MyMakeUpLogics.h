#pragma once
// The make-up table's painting logics on Logic_10: picking a colour (updateIndex) retargets the
// canvas at once. MyLogic_4_ex reads its shades from a group folder,
// "makeup/<targetPath>/<group>/<n>.png"; MyLogic_4_s and MyLogic_4_s_alpha lay the colour on
// gently (solid at rate 0.05) with the premultiplied and the straight-alpha brush.

#include "component/runtimetool/Logic_MakeUp.h"

class MyLogic_4 : public Logic_10 {
public:
    RUNTIME_CREATOR(MyLogic_4)
    using Logic_10::updateIndex;
    virtual void updateIndex(int index);

protected:
    MyLogic_4() = default;
};

class MyLogic_4_ex : public Logic_10 {
public:
    RUNTIME_CREATOR(MyLogic_4_ex)
    using Logic_10::updateIndex;
    virtual void updateIndex(int group, int index);

protected:
    MyLogic_4_ex() = default;
};

class MyLogic_4_s : public Logic_10 {
public:
    RUNTIME_CREATOR(MyLogic_4_s)
    using Logic_10::updateIndex;
    void touchDown(const engine::Vec2& point) override;
    virtual void updateIndex(int index);

protected:
    MyLogic_4_s() = default;
    virtual int brushType() const { return 1; }
};

class MyLogic_4_s_alpha : public MyLogic_4_s {
public:
    RUNTIME_CREATOR(MyLogic_4_s_alpha)

protected:
    MyLogic_4_s_alpha() = default;
    int brushType() const override { return 2; }
};
