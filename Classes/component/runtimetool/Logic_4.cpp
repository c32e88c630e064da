/*
 * Runs the shared BubbleWiper on a timer over the adopted nodes: moves shift the end of the path
 * and each tick tests the stretch since the last one. start resets both points, so a touch's first
 * check does not reach back to the previous touch.
 */
#include "component/runtimetool/Logic_4.h"

#include "component/runtimetool/LogicKit.h"

using namespace engine;

namespace {
const char* const kWipeTimer = "logic_wipe";
} // namespace

void Logic_4::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    _wiper.start(point);
    startTimer(kWipeTimer, _wiper.interval(), false, [this] { _wiper.check(_results); });
}

void Logic_4::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    _wiper.moveTo(to);
}

void Logic_4::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    stopTimer(kWipeTimer);
}

void Logic_4::clearResults() { logickit::fadeAwayAll(_results, 0.3f); }

void Logic_4::addNode(const Vector<Node*>& nodes) { logickit::adopt(_results, nodes); }
