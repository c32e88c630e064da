/*
 * Replaces parts of the SpineLogic flow, while its dataRefresh still decides between a cached and
 * a new canvas. Each class sets up a new canvas in its own way, and a cached one gets its brush
 * only at touch-down. SpineLogic_Soft also splits a touch in two: moves record the latest segment,
 * and a timer paints it until release.
 */
#include "myeffect/SpineLogicVariants.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"
#include "util/ScribbleSpineNode.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace slotkit;

namespace {
const char* kSpaPattern = "%s/%ld.png";
const char* kSoftTimer = "schdulePaint";
constexpr float kSoftTick = 0.05f;

// The brush set up twice around the canvas's own touches being switched on and off again.
void takeBrushTwice(ScribbleSpineNode* canvas, const std::string& brush)
{
    canvas->useBrush(brush, 0, 1.f);
    canvas->disable();
    canvas->setBrushSolid(true, 1.f);
    canvas->enable();
    canvas->useBrush(brush, 0, 1.f);
    canvas->disable();
}
} // namespace

// The qualified call is needed because this override hides the base's two-argument overload.
void MySpineLogic_Ext::formatTargetPath() { SpineLogic::formatTargetPath(kSpaPattern, _index); }

void MySpineLogic_Ext::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    formatTargetPath();
}

void MySpineLogic_Ext::setUpNewCanvas()
{
    takeBrushTwice(_painter.canvas(), brushPath());
    standInScene(_painter.canvas());
}

void SpineLogic_Soft::formatTargetPath() { SpineLogic::formatTargetPath(kSpaPattern, _index); }

void SpineLogic_Soft::setUpNewCanvas()
{
    ScribbleSpineNode* canvas = _painter.canvas();
    canvas->useTarget(_painter.targetPath());
    canvas->useBrush(brushPath(), 3, 1.f);
    canvas->disable();
    canvas->getScribble()->setTargetSolid(false, 0.1f);
    canvas->setBrushAlphaTestValue(0.99f);
    if (Texture2D* texture = canvas->getCanvas()->getSprite()->getTexture()) texture->setAntiAliasTexParameters();
    standInScene(canvas);
}

void SpineLogic_Soft::touchDown(const Vec2& point)
{
    // Calls OperateLogic directly: SpineLogic::touchDown would set a type 0 brush and a solid
    // target and add the canvas to the results.
    OperateLogic::touchDown(point);
    // A new touch repaints nothing of the last one until it moves.
    _lastFrom = point;
    _lastTo = point;
    ScribbleSpineNode* canvas = _painter.canvas();
    if (!canvas) return;
    canvas->useBrush(brushPath(), 3, 1.f);
    canvas->getScribble()->setTargetSolid(false, 0.1f);
    canvas->setBrushAlphaTestValue(0.99f);
    startTimer(kSoftTimer, kSoftTick, false, [this] { schdulePaint(); });
}

void SpineLogic_Soft::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (!_painter.canvas()) return;
    // Nothing is painted here; if A-B and B-C both arrive within one 0.05 s tick, that tick paints
    // B-C alone.
    _lastFrom = from;
    _lastTo = to;
}

void SpineLogic_Soft::schdulePaint()
{
    _painter.stroke(_lastFrom, _lastTo);
}

void SpineLogic_Soft::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    // Stopped by the name it was started with; otherwise the last segment would go on being
    // painted after release.
    stopTimer(kSoftTimer);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void SpineLogic2_Ext::formatTargetPath() { SpineLogic::formatTargetPath(kSpaPattern, 1); }

void SpineLogic2_Ext::setUpNewCanvas()
{
    ScribbleSpineNode* canvas = _painter.canvas();
    canvas->useTarget(_painter.targetPath());
    takeBrushTwice(canvas, brushPath());
    standInScene(canvas);
    // prefill paints the stored path, so it must run before that path is replaced; the canvas
    // takes the new one at the next touch-down.
    _painter.prefill();
    _painter.setTargetPath("content/spa/dark_circles/dark_circles.png");
}
