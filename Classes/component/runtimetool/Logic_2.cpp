/*
 * Two jobs run on named timers between touch-down and touch-end: stamping the latest move into the
 * bone's canvas, and testing the held bubbles against the finger's path. The move handlers only
 * store points and the timer callbacks read them, so the pace of the work does not depend on how
 * many move events arrive. dataRefresh picks or builds the canvas, and _canvas changes only
 * through holdCanvas.
 */
#include "component/runtimetool/Logic_2.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace logickit;

namespace {
const char* const kPaintTimer = "logic_paint";
const char* const kWipeTimer = "logic_wipe";
constexpr int kWipesPerCheck = 10;
} // namespace

void BubbleWiper::check(Vector<Node*>& bubbles)
{
    const Vec2 from = _lastChecked;
    const Vec2 to = _wipePoint;
    // The next check starts where this one ended: with the finger at 0, 30 and 50 the checks cover
    // 0 to 30, then 30 to 50, without a gap.
    _lastChecked = _wipePoint;
    wipeBubbles(bubbles, kWipesPerCheck, _shrinkSeconds,
                [&](Node* bubble) { return segmentHits(bubble, from, to, _samples); });
}

Logic_2::~Logic_2() { holdCanvas(_canvas, nullptr); }

void Logic_2::dataRefresh()
{
    OperateLogic::dataRefresh();
    // Let go before the early returns, so a bean without an armature or bone leaves no canvas of
    // the previous bean to paint on.
    holdCanvas(_canvas, nullptr);
    _armature = armatureOf(_bean);
    if (!_armature) return;
    Bone* bone = _armature->getBone(_bean->boneName);
    if (!bone) return;
    ScribbleArmatureNode* existing = canvasOf(bone);
    // When the target picture cannot be loaded, a canvas already on the bone is still held, but
    // neither prefilled nor given a brush.
    if (!Director::getInstance()->getTextureCache()->addImage(_bean->targetPath)) {
        holdCanvas(_canvas, existing);
        return;
    }
    if (existing) {
        prefillCanvas(existing, _armature, _bean->targetPath);
        existing->useBrush(_bean->brushPath, 3, 1.f);
        holdCanvas(_canvas, existing);
    } else {
        holdCanvas(_canvas, makeBoneCanvas(_armature, bone, _bean->targetPath, true, _bean->brushPath, 0, 1.f));
    }
}

void Logic_2::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (_canvas) {
        _canvas->useBrush(_bean->brushPath, 3, 1.f);
        _canvas->setBrushSolid(false, 0.1f);
        _canvas->setBrushAlphaTestValue(0.99f);
        _from = point;
        _to = point;
        // The tick reads _from and _to when it fires: a resting finger keeps stamping the last
        // segment, and of several moves between two ticks only the newest is painted.
        startTimer(kPaintTimer, 0.05f, false, [this] {
            if (_canvas) _canvas->paint(_from, _to);
        });
    }
    dispatchLogicEvent("logic_begin", _bean ? _bean->boneName : std::string());
}

void Logic_2::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    _from = from;
    _to = to;
}

void Logic_2::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    stopTimer(kPaintTimer);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void WipingLogic_2::touchDown(const Vec2& point)
{
    Logic_2::touchDown(point);
    _wiper.start(point);
    // _results is read at each tick, so bubbles adopted during a touch are tested from the next
    // check on.
    startTimer(kWipeTimer, _wiper.interval(), false, [this] { _wiper.check(_results); });
}

void WipingLogic_2::touchMove(const Vec2& from, const Vec2& to)
{
    Logic_2::touchMove(from, to);
    // Only the end point shifts, so several moves between two checks are tested as one straight
    // segment.
    _wiper.moveTo(to);
}

void WipingLogic_2::touchEnd(const Vec2& point)
{
    Logic_2::touchEnd(point);
    stopTimer(kWipeTimer);
}

void WipingLogic_2::clearResults() { fadeAwayAll(_results, 0.1f); }

void Logic_2_ext::addNode(const Vector<Node*>& nodes) { adopt(_results, nodes); }
