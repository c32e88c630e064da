/*
 * Passes refreshes and touches to a SlotPainter, with the make-up pattern throughout; a shade
 * changed by updateIndex is only stored and reaches the canvas at the next touch-down.
 */
#include "myeffect/SpineLogic_Ext1.h"

#include "component/runtimetool/ToolBean.h"
#include "util/ScribbleSpineNode.h"

using namespace engine;

namespace {
// The slot whose new canvas starts showing the whole target.
const char* kPrefilledSlot = "eyebrow1";
} // namespace

void SpineLogic_Ext1::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    _painter.formatTarget(_bean, SlotPainter::kMakeUpPattern, _index);
}

void SpineLogic_Ext1::dataRefresh()
{
    OperateLogic::dataRefresh();
    // setUpMakeUp must stay on the left: it is true only with a bean, which makes reading boneName
    // valid.
    if (_painter.setUpMakeUp(_bean, _index) && _bean->boneName == kPrefilledSlot) _painter.prefill();
}

void SpineLogic_Ext1::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (_painter.aimForStroke(nullptr)) addResult(_painter.canvas());
}

void SpineLogic_Ext1::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    _painter.stroke(from, to);
}

void SpineLogic_Ext1::clearResults() { _painter.wipe(_results); }
