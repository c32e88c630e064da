#pragma once
// Paints make-up into the canvas of the bean's bone: the canvas is found (another logic made
// it) or made at the first touch-down, and the finger paints the bean's target through the
// bean's brush. Logic_9 wipes the painting away at every release.

#include "component/runtimetool/OperateLogic.h"

class ScribbleArmatureNode;

namespace engine {
class Armature;
}

class Logic_1 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_1)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    // The painting fades out while tinting to black over 0.3 s, then the canvas is cleared
    // and shown opaque white again.
    void clearResults() override;

protected:
    Logic_1() = default;
    ~Logic_1() override;

    engine::Armature* _armature = nullptr;
    ScribbleArmatureNode* _canvas = nullptr;
};

class Logic_9 : public Logic_1 {
public:
    RUNTIME_CREATOR(Logic_9)
    void touchEnd(const engine::Vec2& point) override;

protected:
    Logic_9() = default;
};

// The fading of a painted canvas that Logic_1 and the make-up logics share: every result
// fades out while tinting to black over 0.3 s, then is cleared and shown opaque white again
// (so later strokes are not darkened); the list is emptied.
void fadeOutCanvases(engine::Vector<engine::Node*>& results);
