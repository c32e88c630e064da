/*
 * Connects refresh and touch events to the SlotPainter and leaves the path pattern, the treatment
 * of a cached canvas and the new-canvas set-up to virtual methods. dataRefresh has to come first,
 * since it gives the painter its canvas; touch-down then aims that canvas and each move paints one
 * segment.
 */
#include "myeffect/SpineLogic.h"

#include "component/runtimetool/ToolBean.h"
#include "util/ScribbleSpineNode.h"

using namespace engine;

SpineLogic::~SpineLogic()
{
    if (_dropsCanvasFromCache && _bean) ScribbleSpineNode::removeScribbleNodeInCache(_bean->boneName);
}

void SpineLogic::formatTargetPath() { formatTargetPath(SlotPainter::kMakeUpPattern, _index); }

void SpineLogic::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    // The two-argument form bypasses the virtual formatTargetPath(), so a subclass with its own
    // pattern gets the make-up one here unless it overrides this method.
    formatTargetPath(SlotPainter::kMakeUpPattern, _index);
}

void SpineLogic::dataRefresh()
{
    OperateLogic::dataRefresh();
    switch (_painter.setUp(_bean, logsMissingSlot(), [this] { formatTargetPath(); })) {
    case SlotPainter::Canvas::Cached:
        if (reaimsCachedCanvas()) _painter.reaim(brushPath());
        break;
    case SlotPainter::Canvas::Made:
        setUpNewCanvas();
        break;
    case SlotPainter::Canvas::None:
        break;
    }
}

void SpineLogic::setUpNewCanvas()
{
    _painter.setUpMakeUpCanvas(brushPath());
    if (_bean->boneName == prefilledSlot()) _painter.prefill();
}

void SpineLogic::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (_painter.aimForStroke(&brushPath())) addResult(_painter.canvas());
}

void SpineLogic::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    _painter.stroke(from, to);
}

void SpineLogic::clearResults() { _painter.wipe(_results); }

void SpineLogic1::updateIndex(int index)
{
    SpineLogic::updateIndex(static_cast<long>(index));
    _painter.retarget();
}

void SpineLogic1_Spa::formatTargetPath() { SpineLogic::formatTargetPath("%s/%ld.png", _index); }

void SpineLogic1_Spa::updateIndex(int index)
{
    // Goes past SpineLogic::updateIndex, which would write the make-up pattern; index 2 with
    // targetPath "face" gives "face/2.png".
    Logic_MakeUp::updateIndex(static_cast<long>(index));
    formatTargetPath();
}
