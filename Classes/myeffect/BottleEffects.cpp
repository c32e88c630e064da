/*
 * Runs a bottle through rest, use, release and tap. The resting effects save the origins that the
 * flights home aim at. Use sends the select sprite spinning away under a tag, and release looks
 * for that tag to decide whether to wait. Release and tap lock the tool, and the callback at the
 * end of the select sprite's sequence unlocks it.
 */
#include "myeffect/BottleEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// The select sprite spins about this point of itself (the bottle's neck).
const Vec2 kSpinAnchor(0.5f, 0.736f);
const Vec2 kHopDelta(50.f, -40.f);
constexpr float kSpinSeconds = 0.5f;
constexpr float kHopHeight = 100.f;
// Tag of the spin of UsingBottleLogic_1, which AfterBottleLogic_1 waits for.
constexpr int kSpinTag = 1;

// The select sprite back on its centre anchor at its origin; the tool takes touches again.
CallFunc* settleSelect(Tool* tool)
{
    return CallFunc::create([tool] {
        // Anchor and position are restored together, because the anchor alone shifts the picture:
        // at 100 units high, going from 0.736 to 0.5 raises it by 23.6.
        tool->getSelectSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
        tool->getSelectSprite()->setPosition(tool->getOriginSelect());
        tool->setActionLock(false);
    });
}

FiniteTimeAction* spinAway()
{
    // Turn and hop share one duration and so end together. From (100, 200) the sprite lands at
    // (150, 160), upright again after its full turn.
    return Spawn::create(RotateBy::create(kSpinSeconds, 360.f), JumpBy::create(kSpinSeconds, kHopDelta, kHopHeight, 1));
}

} // namespace

void DefaultBottleLogic_1::execute(Tool* tool, bool)
{
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void DefaultBottleLogic_2::execute(Tool* tool, bool)
{
    tool->getNormalSprite()->setVisible(true);
    // Drawn over the select sprite.
    tool->getNormalSprite()->setLocalZOrder(tool->getSelectSprite()->getLocalZOrder() + 1);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void UsingBottleLogic_1::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    tool->getNormalSprite()->setVisible(false);
    Sprite* select = tool->getSelectSprite();
    select->setAnchorPoint(kSpinAnchor);
    Action* spin = spinAway();
    // The tag is set before the action starts, so that a release can find it from then on.
    spin->setTag(kSpinTag);
    select->runAction(spin);
    glideTurning(tool, 0.3f, -15.f);
}

void AfterBottleLogic_1::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    Sprite* use = tool->getUseSprite();
    // Stops the glide to the finger, which would pull against the flight home. The select sprite's
    // spin is left running.
    use->stopAllActions();
    use->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.3f, tool->getOriginUse()), RotateTo::create(0.3f, 0.f)),
        CallFunc::create([tool] {
            tool->getNormalSprite()->setVisible(true);
            tool->getUseSprite()->setVisible(false);
        })));

    Sprite* select = tool->getSelectSprite();
    // The steps last 1 s when a spin is still running (0.5 s wait, 0.5 s flight), otherwise 0.5 s.
    Vector<FiniteTimeAction*> steps;
    // A spin still under way is let finish first.
    if (select->getActionByTag(kSpinTag)) steps.pushBack(DelayTime::create(0.5f));
    steps.pushBack(Spawn::create(RotateBy::create(kSpinSeconds, -360.f),
                                 JumpTo::create(kSpinSeconds, tool->getOriginSelect(), kHopHeight, 1)));
    steps.pushBack(settleSelect(tool));
    select->runAction(Sequence::create(steps));
}

void ClickBottleLogic_1::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    Sprite* select = tool->getSelectSprite();
    select->setAnchorPoint(kSpinAnchor);
    // The two halves cancel out: +360 and -360 degrees, (50, -40) and (-50, 40).
    select->runAction(Sequence::create(
        spinAway(),
        Spawn::create(RotateBy::create(kSpinSeconds, -360.f), JumpBy::create(kSpinSeconds, -kHopDelta, kHopHeight, 1)),
        settleSelect(tool)));
}
