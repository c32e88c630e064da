#pragma once
// Rubbing a slot of a skeleton model: every move that starts inside the slot's box and in the
// upper screen zone (the top third, or the upper half outside the middle third of the width)
// adds 2 to the progress; below 100 it reports "logic_move" {tool, boneName}, reaching 100 it
// reports "logic_done" once per touch. A new touch-down starts again from 0.
//
// The box is the slot's drawn quad in the skeleton's parent space, compared with world points:
// right while the model's parent stands at the world origin unscaled, as the spa's does.

#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {
class SkeletonAnimation;
}

class MySpineLogic_2 : public OperateLogic {
public:
    RUNTIME_CREATOR(MySpineLogic_2)
    // No particle of the base: the family makes its own.
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;

    int getProgress() const { return _progress; }

protected:
    MySpineLogic_2() = default;
    // Whether the move from `from` counts (zone, box, model); when it does, progress += 2.
    bool countMove(const engine::Vec2& from);
    // After a counted move: "logic_move" below 100 when `reportsMoves`, "logic_done" once at 100.
    // True when this move finished the work.
    bool reportProgress(bool reportsMoves);

    engine::SkeletonAnimation* _skeleton = nullptr;
    engine::Size _visibleSize;
    engine::Rect _box;
    bool _armed = false;
    int _progress = 0;
};

// As MySpineLogic_2 with its own particle (the bean's file) following the finger from
// touch-down until the work is done or the finger lifts; reports only "logic_done".
class MySpineLogic_2_ex : public MySpineLogic_2 {
public:
    RUNTIME_CREATOR(MySpineLogic_2_ex)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

    engine::Node* getOwnParticle() const { return _ownParticle; }

protected:
    MySpineLogic_2_ex() = default;
    ~MySpineLogic_2_ex() override;
    // The rubbing step of a move, after the particle followed.
    virtual void rubbed(const engine::Vec2& from);
    void dropOwnParticle();

    engine::Node* _ownParticle = nullptr; // retained while present
};

// As MySpineLogic_2_ex, reporting "logic_move" while rubbing too.
class MySpineLogic_2_ext : public MySpineLogic_2_ex {
public:
    RUNTIME_CREATOR(MySpineLogic_2_ext)

protected:
    MySpineLogic_2_ext() = default;
    void rubbed(const engine::Vec2& from) override;
};

// The same as MySpineLogic_2.
class MySpineLogic_2_ : public MySpineLogic_2 {
public:
    RUNTIME_CREATOR(MySpineLogic_2_)

protected:
    MySpineLogic_2_() = default;
};
