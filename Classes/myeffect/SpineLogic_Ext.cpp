#include "myeffect/SpineLogic_Ext.h"

#include "component/runtimetool/ToolBean.h"
#include "util/ScribbleSpineNode.h"

#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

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
    if (!_painter.setUpMakeUp(_bean, _index)) return;
    // The warm-up stamp: one stamp of the brush at the canvas point (0, 0), its bottom-left
    // corner, with the canvas's own touches switched on only for it. paint takes world points,
    // and the canvas has not followed its slot yet, so the corner is placed through the canvas
    // picture itself.
    ScribbleSpineNode* canvas = _painter.canvas();
    canvas->enable();
    canvas->useBrush(SlotPainter::brushOf(_bean), 0, 1.f);
    canvas->paint(canvas->getCanvas()->getSprite()->convertToWorldSpace(Vec2::ZERO));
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
