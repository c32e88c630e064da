/*
 * Turns finger positions over named slots into "logic_move" events; no canvas is set up, and the
 * painter serves only to hold the skeleton. dataRefresh fills the names, the first touch-down
 * measures a box for each, and a shared index links _boxes to _slotNames. SpineLogic_Rect reports
 * during the move itself, while SpineLogic_8 only notes the spot and lets its timer report it.
 */
#include "myeffect/SpineLogic_Rect.h"

#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"
#include "util/StringHelper.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;
using namespace slotkit;

namespace {
const char* kCutTimer = "scheduleCut";
constexpr float kCutInterval = 0.6f;
constexpr size_t kSpots = 2;
} // namespace

void SpineLogic_Rect::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    if (!_painter.takeSkeleton(_bean)) return;
    _slotNames.clear();
    StringHelper::splitWithForm(_bean->boneName, _slotNames);
}

void SpineLogic_Rect::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    SkeletonAnimation* skeleton = _painter.skeleton();
    if (!_boxes.empty() || !skeleton) return;
    for (const std::string& name : _slotNames) {
        _boxes.push_back(slotBox(skeleton->findSlot(name)));
    }
}

int SpineLogic_Rect::boxAt(const Vec2& p, size_t limit) const
{
    const size_t count = std::min(limit, _boxes.size());
    for (size_t i = 0; i < count; ++i) {
        // An empty box is skipped but keeps its place: if b of a, b, c is missing, c is still
        // index 2.
        if (_boxes[i].size.width > 0.f && _boxes[i].containsPoint(p)) return static_cast<int>(i);
    }
    return -1;
}

void SpineLogic_Rect::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    const int box = boxAt(to, _boxes.size());
    if (box >= 0 && static_cast<size_t>(box) < _slotNames.size()) dispatchLogicEvent("logic_move", _slotNames[box]);
}

void SpineLogic_8::touchDown(const Vec2& point)
{
    SpineLogic_Rect::touchDown(point);
    startTimer(kCutTimer, kCutInterval, false, [this] { scheduleCut(); });
}

void SpineLogic_8::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    // Cleared first, so that each early return below leaves the cut off.
    _holding = false;
    if (!_enabled[0] && !_enabled[1]) return;
    // Only the two spots have flags; later names of the list are not spots.
    const int spot = boxAt(to, kSpots);
    if (spot < 0 || !_enabled[spot]) return;
    _chosen = spot;
    _particlePoint = from;
    _holding = true;
}

void SpineLogic_8::scheduleCut()
{
    // _holding stays set while the finger rests, so one move onto a spot is reported at each tick
    // until a move leaves it or the spot is finished.
    if (!_holding || static_cast<size_t>(_chosen) >= _slotNames.size()) return;
    dispatchLogicEvent("logic_move", _slotNames[_chosen]);
    burstParticle(_particlePoint + Vec2(-10.f, -2.f));
    burstParticle(_particlePoint);
    Sprite* use = _tool ? _tool->getUseSprite() : nullptr;
    if (!use) return;
    Animation* pinch = Animation::create();
    pinch->addSpriteFrameWithFile("content/spa/tweezers_u.png");
    pinch->addSpriteFrameWithFile("content/spa/tweezers_u2.png");
    pinch->setDelayPerUnit(0.06f);
    pinch->setRestoreOriginalFrame(true);
    // Two frames of 0.06 s played twice take 0.24 s, so the pinch ends before the next 0.6 s tick.
    use->runAction(Repeat::create(Animate::create(pinch), 2));
}

void SpineLogic_8::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    stopTimer(kCutTimer);
}

void SpineLogic_8::setLogicUse(const std::string& name)
{
    const size_t count = std::min(kSpots, _slotNames.size());
    for (size_t i = 0; i < count; ++i) {
        if (_slotNames[i] != name) continue;
        _enabled[i] = false;
        // Ends the hold at once; the other spot, if still enabled, needs a new move to resume.
        _holding = false;
    }
}
