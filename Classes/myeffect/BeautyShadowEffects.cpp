/*
 * Switches a beauty tool between its looks by showing, hiding, fading and moving its normal,
 * select and use sprites. The resting effects lay the sprites out and then save their origins,
 * which the idle hop and the delayed return use as targets, so a resting effect has to run first.
 * The using effects stop the tool's running actions before starting new ones, so that old moves do
 * not pull against them. The release effects that ask ToolManager leave an active tool as it is.
 */
#include "myeffect/BeautyShadowEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/UsingEffects.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// All shown; the use sprite's anchor at the same fraction of the tool; the select sprite
// takes the use sprite's anchor and position.
void layOnAnchor(Tool* tool)
{
    showSprites(tool, true, true, true);
    Sprite* use = tool->getUseSprite();
    Sprite* select = tool->getSelectSprite();
    const Size& size = tool->getContentSize();
    // For a 200 x 100 tool and an anchor of (0.5, 0.25) the use sprite goes to (100, 25), so its
    // picture covers the same area as a tool of its size.
    use->setPosition(size.width * use->getAnchorPoint().x, size.height * use->getAnchorPoint().y);
    select->setAnchorPoint(use->getAnchorPoint());
    select->setPosition(use->getPosition());
    // Saved after the placing, since later moves home aim at these origins.
    tool->saveOriginPos();
}

// The use sprite opaque and shown, the select fading out over 0.15 s, the normal shown; the
// use sprite sits on the finger at once.
void wandOnFinger(Tool* tool)
{
    // Full opacity is set outright, because an earlier effect may have left the sprite faded.
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    tool->getNormalSprite()->setVisible(true);
    tool->moveUseToTouchPos(false);
}

} // namespace

void DefaultShadow_8::execute(Tool* tool, bool) { layOnAnchor(tool); }

void DefaultShadow_8_action::execute(Tool* tool, bool)
{
    layOnAnchor(tool);
    // Every 7 s the resting tool hops (the 0.5 s jumps overlap the next pause).
    tool->getUseSprite()->runAction(RepeatForever::create(Sequence::create(DelayTime::create(7.f), CallFunc::create([tool] {
        // The hops run as actions of their own beside the repeating sequence. The callback returns
        // at once, so the 7 s delay alone sets the rhythm.
        tool->getUseSprite()->runAction(jumpHome(tool->getOriginUse(), 30.f));
        tool->getSelectSprite()->runAction(jumpHome(tool->getOriginSelect(), -30.f));
    }))));
}

void DefaultNext_Scale::execute(Tool* tool, bool)
{
    Sprite* normal = tool->getNormalSprite();
    normal->setVisible(true);
    tool->getSelectSprite()->setVisible(false);
    // One breath takes 3 s: 1.5 s to full size and 1.5 s down to 0.85.
    normal->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1.5f, 1.f), ScaleTo::create(1.5f, 0.85f))));
    const Vec2 topMiddle(tool->getContentSize().width / 2.f, tool->getContentSize().height);
    normal->setPosition(topMiddle);
    tool->getSelectSprite()->setPosition(topMiddle);
    tool->saveOriginPos();
}

void AfterShadow::execute(Tool* tool, bool)
{
    // A tool that is still active keeps its using look and its running actions when the finger
    // lifts.
    if (ToolManager::getInstance()->isActive(tool)) return;
    tool->stopToolAction();
    showSprites(tool, true, false, false);
}

void AfterShadow_delay::execute(Tool* tool, bool)
{
    if (ToolManager::getInstance()->isActive(tool)) return;
    tool->stopToolAction();
    Sprite* use = tool->getUseSprite();
    // The swap to the normal sprite waits for the end of the 0.5 s flight, so the use sprite is
    // seen travelling home.
    use->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, tool->getOriginUse()), ScaleTo::create(0.5f, 1.f)),
                                    CallFunc::create([tool] {
                                        tool->getSelectSprite()->setVisible(false);
                                        tool->getNormalSprite()->setVisible(true);
                                    })));
    // Visibility is tested now, not when the delay ends. A hidden use sprite appears 1.5 s from
    // here, 1 s after its flight has ended.
    if (!use->isVisible()) {
        tool->runAction(Sequence::create(DelayTime::create(1.5f),
                                         CallFunc::create([tool] { tool->getUseSprite()->setVisible(true); })));
    }
}

void UsingShadow::execute(Tool* tool, bool activeMode)
{
    // A true result means the call has already dealt with the tool, so the switch below is
    // skipped.
    if (settleActiveTool(tool, activeMode)) return;
    tool->stopToolAction();
    ToolManager::getInstance()->enterActive(tool);
    showSprites(tool, false, true, true);
}

void ClickShadow::execute(Tool* tool, bool)
{
    // The lock covers just this immediate switch; nothing here waits for an animation.
    tool->setActionLock(true);
    tool->stopToolAction();
    showSprites(tool, false, true, true);
    tool->setActionLock(false);
}

void UsingShadow_Stone::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    tool->getNormalSprite()->setVisible(true);
    tool->moveUseToTouchPos(false);
}

void UsingShadow_3_d::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(false);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    tool->getUseSprite()->setVisible(true);
    glideTurning(tool, 0.15f, -45.f);
}

void UsingShadow_3_1::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    Vec2 target;
    // With a finger down the sprite glides there and turns upright; without one it has no target
    // and just tilts to -45 degrees.
    if (touchPoint(tool, target)) {
        use->runAction(Spawn::create(MoveTo::create(0.15f, target), RotateTo::create(0.15f, 0.f)));
    } else {
        use->runAction(RotateTo::create(0.15f, -45.f));
    }
}

void UsingShadow_5_Lashes::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    // An absolute scale, so repeated use stays at 1.5 and does not multiply.
    tool->getUseSprite()->setScale(1.5f);
    wandOnFinger(tool);
}

void UsingShadow_5_rote::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getUseSprite()->setRotation(45.f);
    wandOnFinger(tool);
}

void After_ShowSelectDefault::execute(Tool* tool, bool) { showSprites(tool, true, true, false); }
