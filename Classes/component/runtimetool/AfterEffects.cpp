/*
 * Brings a tool's sprites back to their saved origins and normal look by running actions on the
 * normal, select and use sprites. Each execute starts by stopping the tool's running actions,
 * except that some first take the action lock or leave at once for the active tool. Whoever takes
 * the lock releases it in a callback at the end of a sequence, so that sequence must be left to
 * finish. The callbacks hold the plain tool pointer, so the tool must outlive them.
 */
#include "component/runtimetool/AfterEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// Use hidden; the select sprite turns upright, flies home and hides, then the normal sprite
// shows (and the lock is released when `locked`); the use sprite goes home meanwhile.
void selectFliesHome(Tool* tool, bool locked)
{
    // Comes before the new actions, since stopping afterwards would end those too.
    tool->stopToolAction();
    Sprite* use = tool->getUseSprite();
    // Hidden first, so its way home below is not seen.
    use->setVisible(false);
    // The steps follow one another: 0.3 s to turn and 0.5 s to fly, so the normal sprite shows
    // after 0.8 s, when the select sprite is already hidden.
    tool->getSelectSprite()->runAction(Sequence::create(RotateTo::create(0.3f, 0.f),
                                                        MoveTo::create(0.5f, tool->getOriginSelect()), Hide::create(),
                                                        CallFunc::create([tool, locked] {
                                                            tool->getNormalSprite()->setVisible(true);
                                                            // Only for a caller that took the lock; After_4 did
                                                            // not and passes false.
                                                            if (locked) tool->setActionLock(false);
                                                        })));
    use->runAction(MoveTo::create(0.3f, tool->getOriginUse()));
}

// The use sprite goes home over 0.5 s while turning upright over 0.3 s, then `done` runs.
void useTurnsHome(Tool* tool, const std::function<void()>& done)
{
    // A spawn lasts as long as its longest part, so done runs after 0.5 s although the turn ends
    // at 0.3 s.
    tool->getUseSprite()->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.5f, tool->getOriginUse()), RotateTo::create(0.3f, 0.f)),
                         CallFunc::create(done)));
}

// The lock-holding return of After_5 and After_6; with swap, the callback also hides the use
// sprite and shows the normal sprite.
void lockedReturn(Tool* tool, bool swap)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    // Undoes a dimming such as the 150 set by Before_3.
    tool->getNormalSprite()->setOpacity(255);
    useTurnsHome(tool, [tool, swap] {
        if (swap) {
            tool->getUseSprite()->setVisible(false);
            tool->getNormalSprite()->setVisible(true);
        }
        // Last, once the sprites have their final visibility.
        tool->setActionLock(false);
    });
}

} // namespace

// Holds the lock for the 0.8 s the select sprite needs.
void After_1::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    selectFliesHome(tool, true);
}

void After_2::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    // The use sprite stays visible on its way and changes places with the normal sprite on
    // arrival; its rotation is not touched.
    tool->getUseSprite()->runAction(Sequence::create(MoveTo::create(0.5f, tool->getOriginUse()), CallFunc::create([tool] {
        tool->getUseSprite()->setVisible(false);
        tool->getNormalSprite()->setVisible(true);
        tool->setActionLock(false);
    })));
}

// Takes no lock and has no callback, so the use sprite simply ends at its origin with its
// visibility unchanged.
void After_3::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    tool->getUseSprite()->runAction(MoveTo::create(0.5f, tool->getOriginUse()));
}

void After_4::execute(Tool* tool, bool)
{
    // While this is the manager's active tool nothing changes, not even the running actions.
    if (ToolManager::getInstance()->isActive(tool)) return;
    selectFliesHome(tool, false);
}

void After_5::execute(Tool* tool, bool) { lockedReturn(tool, false); }

void After_6::execute(Tool* tool, bool) { lockedReturn(tool, true); }

void AfterShadow_1::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->runAction(FadeIn::create(0.3f));
    // Move and turn both take 0.3 s, the same as the fade of the normal sprite, so the swap in the
    // callback comes as that fade completes.
    tool->getUseSprite()->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.3f, tool->getOriginUse()), RotateTo::create(0.3f, 0.f)),
        CallFunc::create([tool] {
            tool->getUseSprite()->setVisible(false);
            tool->getNormalSprite()->setVisible(true);
            tool->getSelectSprite()->setOpacity(255);
            tool->getSelectSprite()->setVisible(true);
            tool->setActionLock(false);
        })));
}

// Needs no lock, as nothing waits for its end. The select sprite turns and then moves, 0.4 s in
// all; the normal sprite is home after 0.5 s but goes on fading in until 0.9 s.
void AfterShadow_2::execute(Tool* tool, bool)
{
    if (ToolManager::getInstance()->isActive(tool)) return;
    tool->stopToolAction();
    tool->getUseSprite()->setVisible(false);
    tool->getSelectSprite()->runAction(
        Sequence::create(RotateTo::create(0.2f, 0.f), MoveTo::create(0.2f, tool->getOriginSelect())));
    tool->getUseSprite()->runAction(MoveTo::create(0.2f, tool->getOriginUse()));
    tool->getNormalSprite()->runAction(
        Spawn::create(MoveTo::create(0.5f, tool->getOriginDefault()), FadeIn::create(0.9f)));
}

void AfterShadow_4::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    // Done at 0.3 s, before the use sprite gets home at 0.5 s and the lock is released.
    tool->getSelectSprite()->runAction(FadeIn::create(0.3f));
    tool->getNormalSprite()->setOpacity(255);
    useTurnsHome(tool, [tool] { tool->setActionLock(false); });
}

// Reverses BeforeNext at once: the normal sprite is shown again, the select sprite is hidden and
// its opacity restored. The pulse is started after the stop, so it keeps running.
void AfterNext::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    tool->getSelectSprite()->setOpacity(255);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(false);
    tool->getNormalSprite()->runAction(pulse());
}
