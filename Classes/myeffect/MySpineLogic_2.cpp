/*
 * Counts rubbing moves over a slot and turns the count into events. touchDown measures the box and
 * resets the count, countMove decides whether a move adds to it, and reportProgress sends the
 * event. The particle variants replace touchMove and route each move through the virtual rubbed,
 * so a subclass changes only what is reported.
 */
#include "myeffect/MySpineLogic_2.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;
using namespace slotkit;

namespace {
constexpr int kStep = 2;
constexpr int kDone = 100;
} // namespace

void MySpineLogic_2::dataRefresh()
{
    if (!_bean) return;
    _skeleton = skeletonOf(_bean);
    if (!_skeleton) return;
    _visibleSize = Director::getInstance()->getVisibleSize();
}

void MySpineLogic_2::touchDown(const Vec2& point)
{
    if (_skeleton && _bean) {
        if (spSlot* slot = _skeleton->findSlot(_bean->boneName)) _box = slotBox(slot);
    }
    OperateLogic::touchDown(point);
    _progress = 0;
    _armed = true;
}

bool MySpineLogic_2::countMove(const Vec2& from)
{
    const float w = _visibleSize.width;
    const float h = _visibleSize.height;
    // For a 900 by 600 view, a point at y = 350 counts with x below 300 or above 600, while above
    // y = 400 any x will do.
    const bool inZone = (from.y > h / 2.f && (from.x < w / 3.f || from.x > 2.f * w / 3.f)) || from.y > 2.f * h / 3.f;
    if (!inZone || !_box.containsPoint(from) || !_skeleton) return false;
    _progress += kStep;
    return true;
}

bool MySpineLogic_2::reportProgress(bool reportsMoves)
{
    const std::string& name = _bean->boneName;
    if (_progress < kDone) {
        if (reportsMoves) dispatchLogicEvent("logic_move", name);
        return false;
    }
    // At 2 a move, the 50th counted move reaches 100 and reports. Later moves still add to the
    // progress, but _armed stays false until the next touchDown.
    if (!_armed) return false;
    _armed = false;
    dispatchLogicEvent("logic_done", name);
    return true;
}

void MySpineLogic_2::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (countMove(from)) reportProgress(true);
}

MySpineLogic_2_ex::~MySpineLogic_2_ex() { dropOwnParticle(); }

void MySpineLogic_2_ex::dropOwnParticle()
{
    if (!_ownParticle) return;
    // The retain keeps this pointer valid even if the particle finished and removed itself from
    // the layer. Clearing it lets every end of a touch call this again.
    _ownParticle->removeFromParent();
    _ownParticle->release();
    _ownParticle = nullptr;
}

void MySpineLogic_2_ex::touchDown(const Vec2& point)
{
    dropOwnParticle();
    ParticleSystem* particle =
        (_bean && !_bean->particle.empty()) ? ParticleSystemQuad::create(_bean->particle) : nullptr;
    if (particle && _layer) {
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(point);
        _layer->addChild(particle);
        particle->retain();
        _ownParticle = particle;
    }
    MySpineLogic_2::touchDown(point);
}

void MySpineLogic_2_ex::touchMove(const Vec2& from, const Vec2& to)
{
    if (_ownParticle) _ownParticle->setPosition(from);
    // Calls the base directly, since MySpineLogic_2::touchMove would count the same move a second
    // time before rubbed does.
    OperateLogic::touchMove(from, to);
    rubbed(from);
}

void MySpineLogic_2_ex::rubbed(const Vec2& from)
{
    if (countMove(from) && reportProgress(false)) dropOwnParticle();
}

void MySpineLogic_2_ex::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    dropOwnParticle();
}

void MySpineLogic_2_ext::rubbed(const Vec2& from)
{
    if (countMove(from) && reportProgress(true)) dropOwnParticle();
}
