/*
 * Turns a tool's current touch into moves of its use sprite, and builds the placements and actions
 * the phase effects reuse. Both glides read the touch once through touchPoint, so a move heads for
 * where the finger was at the call and does not follow it. wobble, pulse and jumpHome only build
 * an action; nothing moves until the caller runs it.
 */
#include "component/runtimetool/EffectKit.h"

#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace effectkit {

namespace {
constexpr float kJumpSeconds = 0.5f;
constexpr int kJumps = 2;
} // namespace

bool touchPoint(Tool* tool, Vec2& out)
{
    Touch* touch = tool->getCurrentTouch();
    if (!touch) return false;
    out = tool->convertToNodeSpace(touch->getLocation());
    return true;
}

void glide(Tool* tool, float seconds)
{
    Vec2 target;
    if (touchPoint(tool, target)) tool->getUseSprite()->runAction(MoveTo::create(seconds, target));
}

void glideTurning(Tool* tool, float seconds, float degrees)
{
    Vec2 target;
    Sprite* use = tool->getUseSprite();
    if (touchPoint(tool, target)) {
        use->runAction(Spawn::create(MoveTo::create(seconds, target), RotateTo::create(seconds, degrees)));
    } else {
        use->runAction(RotateTo::create(seconds, degrees));
    }
}

void place(Tool* tool, Node* sprite, float rx, float ry)
{
    const Size& outer = tool->getContentSize();
    const Size& inner = sprite->getContentSize();
    const Vec2& anchor = sprite->getAnchorPoint();
    // On x, with a tool 100 wide and a sprite 40 wide, anchor 0.5: rx 0 gives 20 (left edges
    // meet), 0.5 gives 50, and 1 gives 100 - 20 = 80 (right edges meet).
    sprite->setPosition(outer.width * rx + (anchor.x - rx) * inner.width,
                        outer.height * ry + (anchor.y - ry) * inner.height);
}

Action* wobble(float degrees, float seconds)
{
    // The middle turn covers twice the angle in twice the time, which keeps the speed even:
    // wobble(10, 0.5) turns at 20 degrees per second and one round lasts 2 s.
    return RepeatForever::create(Sequence::create(RotateTo::create(seconds, degrees),
                                                  RotateTo::create(seconds * 2.f, -degrees),
                                                  RotateTo::create(seconds, 0.f)));
}

Action* pulse()
{
    return RepeatForever::create(Sequence::create(DelayTime::create(0.25f), FadeTo::create(0.85f, 25),
                                                  DelayTime::create(0.25f), FadeIn::create(0.85f)));
}

ActionInterval* jumpHome(const Vec2& position, float height)
{
    return JumpTo::create(kJumpSeconds, position, height, kJumps);
}

void showSprites(Tool* tool, bool normal, bool select, bool use)
{
    tool->getNormalSprite()->setVisible(normal);
    tool->getSelectSprite()->setVisible(select);
    tool->getUseSprite()->setVisible(use);
}

} // namespace effectkit
