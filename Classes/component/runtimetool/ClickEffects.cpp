#include "component/runtimetool/ClickEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// Lock, stop, normal fully opaque: how every locking click starts.
void lockForClick(Tool* tool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
}

CallFunc* unlockLater(Tool* tool)
{
    return CallFunc::create([tool] { tool->setActionLock(false); });
}

// The use sprite hops home when it is shown; a hidden use sprite starts no jump, so the lock
// is released at once rather than left set for good.
void useHopsHome(Tool* tool)
{
    lockForClick(tool);
    Sprite* use = tool->getUseSprite();
    if (!use->isVisible()) {
        tool->setActionLock(false);
        return;
    }
    use->runAction(Sequence::create(jumpHome(tool->getOriginUse(), 30.f), unlockLater(tool)));
}

} // namespace

void Click_1::execute(Tool* tool, bool) { useHopsHome(tool); }

void Click_2::execute(Tool* tool, bool)
{
    lockForClick(tool);
    tool->getNormalSprite()->setVisible(false);
    tool->getSelectSprite()->setVisible(true);
    // To the use sprite's saved position, not its own.
    tool->getSelectSprite()->runAction(Sequence::create(jumpHome(tool->getOriginUse(), 30.f), CallFunc::create([tool] {
        tool->getNormalSprite()->setVisible(true);
        tool->getSelectSprite()->setVisible(false);
        tool->setActionLock(false);
    })));
}

void Click_3::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
}

void Click_4::execute(Tool* tool, bool) { useHopsHome(tool); }

void ClickShadow_1::execute(Tool* tool, bool)
{
    lockForClick(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(jumpHome(tool->getOriginUse(), 30.f));
    tool->getNormalSprite()->runAction(Sequence::create(jumpHome(tool->getOriginUse(), -30.f), CallFunc::create([tool] {
        tool->getNormalSprite()->setVisible(true);
        tool->getSelectSprite()->setVisible(true);
        tool->setActionLock(false);
    })));
}

void ClickShadow_2::execute(Tool* tool, bool)
{
    lockForClick(tool);
    Sprite* use = tool->getUseSprite();
    if (!use->isVisible()) {
        tool->setActionLock(false); // no jump starts: nothing would release it
        return;
    }
    use->runAction(Sequence::create(jumpHome(tool->getOriginUse(), 30.f),
                                    CallFunc::create([tool] { tool->getNormalSprite()->setOpacity(255); })));
    tool->getSelectSprite()->runAction(Sequence::create(jumpHome(tool->getOriginSelect(), -30.f), unlockLater(tool)));
}

void ClickShadow_3::execute(Tool* tool, bool)
{
    lockForClick(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(Sequence::create(jumpHome(tool->getOriginUse(), 30.f), unlockLater(tool)));
}
