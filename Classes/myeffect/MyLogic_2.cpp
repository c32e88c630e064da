/*
 * Takes bubbles from other tools into the sponge's results and, in the square variant, wipes them
 * on a timer. The touch handlers just record the finger's point, so a finger held still goes on
 * wiping.
 */
#include "myeffect/MyLogic_2.h"

#include "component/runtimetool/LogicKit.h"

using namespace engine;
using namespace logickit;

namespace {
const char* const kWipeTimer = "logic_wipe";
constexpr float kWipeSeconds = 0.1f;
constexpr float kShrinkSeconds = 0.2f;
constexpr int kWipesPerCheck = 10;
// Half the side of the square around the finger.
constexpr float kReach = 50.f;
} // namespace

void MyLogic_2::addNode(Vector<Node*>& nodes)
{
    adopt(_results, nodes);
    nodes.clear();
}

void MyLogic_2_Rect::touchDown(const Vec2& point)
{
    Logic_2::touchDown(point);
    // Set before the timer starts, so the first check does not use the last touch's point.
    _wipePoint = point;
    startTimer(kWipeTimer, kWipeSeconds, false, [this] { wipeAroundFinger(); });
}

void MyLogic_2_Rect::touchMove(const Vec2& from, const Vec2& to)
{
    Logic_2::touchMove(from, to);
    _wipePoint = to;
}

void MyLogic_2_Rect::touchEnd(const Vec2& point)
{
    Logic_2::touchEnd(point);
    stopTimer(kWipeTimer);
}

void MyLogic_2_Rect::wipeAroundFinger()
{
    // A finger at (200, 300) covers (150, 250) to (250, 350).
    const Rect square(_wipePoint.x - kReach, _wipePoint.y - kReach, 2.f * kReach, 2.f * kReach);
    wipeBubbles(_results, kWipesPerCheck, kShrinkSeconds,
                [&](Node* bubble) { return square.containsPoint(worldAnchor(bubble)); });
}

void MyLogic_2_Rect::clearResults() { fadeAwayAll(_results, 0.1f); }

void MyLogic_2_Rect::addNode(const Vector<Node*>& nodes) { adopt(_results, nodes); }
