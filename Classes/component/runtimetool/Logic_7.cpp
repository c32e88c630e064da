/*
 * Turns each touch phase into one custom event after the base handler has run, so listeners find
 * the sound and particle already updated. Without a bean the event still goes out, with an empty
 * name.
 */
#include "component/runtimetool/Logic_7.h"

#include "component/runtimetool/ToolBean.h"

using namespace engine;

void Logic_7::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    dispatchLogicEvent("logic_begin", _bean ? _bean->boneName : std::string());
}

void Logic_7::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    dispatchLogicEvent("logic_move", _bean ? _bean->boneName : std::string());
}

void Logic_7::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void Logic_7::touchClick(const Vec2& point)
{
    OperateLogic::touchClick(point);
    dispatchLogicEvent("logic_click", _bean ? _bean->boneName : std::string());
}
