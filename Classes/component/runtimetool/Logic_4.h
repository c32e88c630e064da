#pragma once
// Wipes foam bubbles off: from touch-down to touch-end a check every 0.3 s takes off at most 10
// of its results that the finger's path since the last check crossed. Its results are the
// bubbles a scene hands it (addNode). No event of its own.

#include "component/runtimetool/Logic_2.h"
#include "component/runtimetool/OperateLogic.h"

class Logic_4 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_4)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    // Results fade out over 0.3 s and remove themselves.
    void clearResults() override;
    // Adopts the nodes it does not hold yet (another tool's bubbles).
    void addNode(const engine::Vector<engine::Node*>& nodes);

protected:
    explicit Logic_4(float interval = 0.3f) : _wiper(20, interval, 0.3f) {}

    BubbleWiper _wiper;
};
