/*
 * Brings a hair tool home, playing a cut or straightening stroke first if GameData holds one. Each
 * effect locks the tool and stops its actions, then reads the flag and the points. The flag is
 * cleared before the stroke starts, so one hand-off plays once. Whichever path is taken, the use
 * sprite's sequence ends in the callback that sets the final look and unlocks the tool, so that
 * sequence must be allowed to finish.
 */
#include "myeffect/HairEffects.h"

#include "component/runtimetool/Tool.h"
#include "manage/GameData.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr int kCutDone = 1;
constexpr int kGrowDone = 2;

// What the ending callback does with the use sprite.
enum class UseAtEnd { Hide, Show, HideWithStylePicture };

// "hair/module_style/<tool-use name>2.png": the straightener's stroke picture.
std::string stylePicture()
{
    char path[160];
    std::snprintf(path, sizeof(path), "hair/module_style/%s%d.png", GameData::getInstance()->getToolUseName().c_str(), 2);
    return path;
}

CallFunc* endingCallback(Tool* tool, UseAtEnd useAtEnd)
{
    return CallFunc::create([tool, useAtEnd] {
        Sprite* use = tool->getUseSprite();
        switch (useAtEnd) {
        case UseAtEnd::HideWithStylePicture:
            // Leaves the stroke picture on the hidden use sprite, ready for when it is next shown.
            // The flight home has already turned it back to 0.
            tool->updateUseImg(stylePicture());
            use->setVisible(false);
            break;
        case UseAtEnd::Hide:
            use->setRotation(0.f);
            use->setVisible(false);
            break;
        case UseAtEnd::Show:
            use->setRotation(0.f);
            use->setVisible(true);
            break;
        }
        tool->getNormalSprite()->setVisible(true);
        tool->getSelectSprite()->setOpacity(255);
        tool->getSelectSprite()->setVisible(true);
        // The lock goes last, once all three sprites have their resting look.
        tool->setActionLock(false);
    });
}

FiniteTimeAction* flyHome(Tool* tool)
{
    return Spawn::create(MoveTo::create(0.3f, tool->getOriginUse()), RotateTo::create(0.3f, 0.f));
}

CallFunc* announceDone(int what)
{
    return CallFunc::create([what] {
        // Listeners get the address of this local, which is valid just during the dispatch; one
        // that needs the number later must copy it.
        int value = what;
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AfterEffectDone", &value);
    });
}

// No hand-off: the normal sprite fades in while the use sprite flies home.
void plainReturn(Tool* tool, UseAtEnd useAtEnd)
{
    // Fade and flight both take 0.3 s, so the normal sprite is fully there as the use sprite
    // arrives.
    tool->getNormalSprite()->runAction(FadeIn::create(0.3f));
    tool->getUseSprite()->runAction(Sequence::create(flyHome(tool), endingCallback(tool, useAtEnd)));
}

// The straightening stroke: from the grow point 400 units down, then home.
void growStroke(Tool* tool, bool withPicture, UseAtEnd useAtEnd)
{
    GameData* data = GameData::getInstance();
    if (!data->getIsUseGrow()) {
        plainReturn(tool, useAtEnd);
        return;
    }
    data->setIsUseGrow(false);
    const Vec2 grow = data->getPosGrow();
    Sprite* use = tool->getUseSprite();
    use->setPosition(tool->convertToNodeSpace(grow));
    if (withPicture) tool->updateUseImg(stylePicture());
    // The 400 units are taken off before the conversion, so the stroke runs straight down in world
    // space even if the tool is turned or scaled. From (300, 700) it reaches (300, 300) at 0.6 s,
    // announces, and is home at 0.9 s.
    use->runAction(Sequence::create(MoveTo::create(0.6f, tool->convertToNodeSpace(grow - Vec2(0.f, 400.f))),
                                    announceDone(kGrowDone), flyHome(tool), endingCallback(tool, useAtEnd)));
}

void lockAndStop(Tool* tool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
}

} // namespace

void After_CutHair::execute(Tool* tool, bool)
{
    lockAndStop(tool);
    GameData* data = GameData::getInstance();
    if (!data->getUseCut()) {
        plainReturn(tool, UseAtEnd::Hide);
        return;
    }
    data->setUseCut(false);
    // x and y hold the start of the cut, z and w its end, in world space.
    const Vec4 cut = data->getPosCut();
    Sprite* use = tool->getUseSprite();
    use->setPosition(tool->getOriginUse());
    use->setPosition(tool->convertToNodeSpace(Vec2(cut.x, cut.y)));

    // Two frames of 0.1 s played four times last 0.8 s, but the move takes 0.6 s. The spawn waits
    // for the longer one, so the scissors snip on at the end point for 0.2 s before the event goes
    // out.
    Animation* snip = Animation::create();
    snip->addSpriteFrameWithFile("hair/module_style/scissor_u_1.png");
    snip->addSpriteFrameWithFile("hair/module_style/scissor_u_2.png");
    snip->setDelayPerUnit(0.1f);
    snip->setRestoreOriginalFrame(true);
    use->runAction(Sequence::create(
        Spawn::create(Repeat::create(Animate::create(snip), 4), MoveTo::create(0.6f, tool->convertToNodeSpace(Vec2(cut.z, cut.w)))),
        announceDone(kCutDone), flyHome(tool), endingCallback(tool, UseAtEnd::Hide)));
}

void After_GrowStraightHair::execute(Tool* tool, bool)
{
    lockAndStop(tool);
    // Tested here as well as in growStroke, so that a return without a stroke ends in plain Hide
    // and leaves the use picture alone.
    if (!GameData::getInstance()->getIsUseGrow()) {
        plainReturn(tool, UseAtEnd::Hide);
        return;
    }
    growStroke(tool, true, UseAtEnd::HideWithStylePicture);
}

void After_GrowStraightHair_EX::execute(Tool* tool, bool)
{
    lockAndStop(tool);
    growStroke(tool, false, UseAtEnd::Show);
}

void After_GrowStraightHair_EXT::execute(Tool* tool, bool)
{
    lockAndStop(tool);
    growStroke(tool, false, UseAtEnd::Hide);
}
