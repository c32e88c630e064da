/*
 * Places growing bubbles wherever a move starts on an opaque mask pixel. dataRefresh loads the
 * mask named by the virtual maskPath, touchDown measures the slot's box, and hitsMask combines the
 * two for each move. The towel variant reuses that test with another mask and sends an event
 * instead of making a bubble.
 */
#include "myeffect/MySpineLogic_Pop.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;
using namespace slotkit;

MySpineLogic_Pop::~MySpineLogic_Pop()
{
    if (_mask) _mask->release();
}

std::string MySpineLogic_Pop::maskPath() const { return "content/spa/" + _bean->boneName + ".png"; }

void MySpineLogic_Pop::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    _skeleton = skeletonOf(_bean);
    if (!_skeleton || !_skeleton->findSlot(_bean->boneName)) return;
    _visibleSize = Director::getInstance()->getVisibleSize();
    Image* mask = loadMask(maskPath());
    // The new mask is retained before the old one is released. If loading failed, _mask becomes
    // null and hitsMask answers false from then on.
    if (mask) mask->retain();
    if (_mask) _mask->release();
    _mask = mask;
}

void MySpineLogic_Pop::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (_skeleton && _bean) {
        if (spSlot* slot = _skeleton->findSlot(_bean->boneName)) _box = slotBox(slot);
    }
}

bool MySpineLogic_Pop::hitsMask(const Vec2& q) const { return maskAlphaAt(_mask, _box, q) > 0; }

void MySpineLogic_Pop::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (hitsMask(from)) bubbleAt(from);
}

void MySpineLogic_Pop::bubbleAt(const Vec2& q)
{
    if (!_layer || !_bean) return;
    Sprite* bubble = Sprite::create(_bean->targetPath);
    if (!bubble) return;
    bubble->setPosition(q);
    _layer->addChild(bubble, -1);
    bubble->setLocalZOrder(10);
    bubble->setScale(0.1f);
    // A remainder of 0 to 9 gives a final scale of 0.5 to 1.4; 7, for example, gives 0.7 + 0.5 =
    // 1.2.
    const float scale = static_cast<float>(Random::nextLong() % 10) / 10.f + 0.5f;
    bubble->runAction(ScaleTo::create(0.1f, scale));
    addResult(bubble);
}

void MySpineLogic_Pop::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void MySpineLogic_Pop::clearResults()
{
    for (Node* bubble : _results) {
        bubble->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    }
    _results.clear();
}

void MySpineLogic_Towel::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (hitsMask(from)) dispatchLogicEvent("logic_done", _bean->boneName);
}

// Bypasses MySpineLogic_Pop::touchEnd, which would send another "logic_done" on release although
// the moves have already reported.
void MySpineLogic_Towel::touchEnd(const Vec2& point) { OperateLogic::touchEnd(point); }
