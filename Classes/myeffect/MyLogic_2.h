#pragma once
// The sponges: Logic_2's rubbing of the bone's painted layer, and at the same time wiping the
// foam bubbles the finger passes (a check every 0.1 s from touch-down to touch-end, at most 10
// bubbles a check, each shrinking to 0.1 over 0.2 s and removing itself). MyLogic_2 hits the
// bubbles whose box its path since the last check crossed; MyLogic_2_Rect hits those whose
// anchor lies in the 100 x 100 square around the finger. Scenes hand them other tools'
// bubbles with addNode.

#include "component/runtimetool/Logic_2.h"

// Samples the finger's path at 50 points a check.
class MyLogic_2 : public WipingLogic_2 {
public:
    RUNTIME_CREATOR(MyLogic_2)
    // Adopts the nodes it does not hold yet, then empties the given list.
    void addNode(engine::Vector<engine::Node*>& nodes);

protected:
    MyLogic_2() : WipingLogic_2(50) {}
};

class MyLogic_2_Rect : public Logic_2 {
public:
    RUNTIME_CREATOR(MyLogic_2_Rect)
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    // Results fade out over 0.1 s and remove themselves.
    void clearResults() override;
    // Adopts the nodes it does not hold yet; the given list is left as it is.
    void addNode(const engine::Vector<engine::Node*>& nodes);

protected:
    MyLogic_2_Rect() = default;
    void wipeAroundFinger();

    engine::Vec2 _wipePoint;
};
