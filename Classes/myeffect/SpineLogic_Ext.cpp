#include "myeffect/SpineLogic_Ext.h"

#include "component/runtimetool/ToolBean.h"
#include "util/ScribbleSpineNode.h"

using namespace engine;

SpineLogic_Ext::~SpineLogic_Ext()
{
    if (_bean) ScribbleSpineNode::removeScribbleNodeInCache(_bean->boneName);
}

void SpineLogic_Ext::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    _painter.formatTarget(_bean, SlotPainter::kMakeUpPattern, _index);
}

void SpineLogic_Ext::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    if (_painter.setUp(_bean, SlotPainter::kMakeUpPattern, _index) != SlotPainter::Canvas::Made) return;
    const std::string& brush = SlotPainter::brushOf(_bean);
    _painter.setUpMakeUpCanvas(brush);
    // The warm-up stamp: one stamp of the brush at the point (0, 0), the canvas's own touches
    // switched on only for it.
    ScribbleSpineNode* canvas = _painter.canvas();
    canvas->enable();
    canvas->useBrush(brush, 0, 1.f);
    canvas->paint(Vec2::ZERO);
    canvas->disable();
}

void SpineLogic_Ext::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (_painter.aimForStroke(nullptr)) addResult(_painter.canvas());
}

void SpineLogic_Ext::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    _painter.retarget();
    _painter.stroke(from, to);
}

void SpineLogic_Ext::clearResults() { _painter.wipe(_results); }
