/*
 * Gives a tool its look for the start of a use by changing the visibility, opacity and motion of
 * its three sprites. Except for the empty effect, each execute stops the tool's running actions
 * before it sets anything. No lock is taken here.
 */
#include "component/runtimetool/BeforeEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// Select raised by 20 over 0.5 s, then wobbling +-15 degrees; the use sprite glides to the
// finger over 0.3 s.
void raiseAndWobble(Tool* tool)
{
    tool->stopToolAction();
    showSprites(tool, false, true, true);
    Sprite* select = tool->getSelectSprite();
    // The target is counted from the saved origin, not the present place, so repeated runs do not
    // climb. The wobble starts from the callback after 0.5 s; if the sequence is stopped earlier,
    // it does not start.
    select->runAction(Sequence::create(MoveTo::create(0.5f, tool->getOriginSelect() + Vec2(0.f, 20.f)),
                                       CallFunc::create([select] { select->runAction(wobble(15.f, 1.f)); })));
    glide(tool, 0.3f);
}

} // namespace

// Leaves even the running actions alone.
void BeforeEffect_None::execute(Tool*, bool) {}

void Before_1::execute(Tool* tool, bool) { raiseAndWobble(tool); }

void Before_2::execute(Tool* tool, bool) { raiseAndWobble(tool); }

void BeforeEffect_3::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    showSprites(tool, false, true, true);
    // Two hops of 30 units, 0.25 s each; with no displacement the sprite lands where it began.
    tool->getUseSprite()->runAction(JumpBy::create(0.5f, Vec2::ZERO, 30.f, 2));
}

void Before_3::execute(Tool* tool, bool activeMode)
{
    tool->stopToolAction();
    // In active mode the normal sprite keeps its opacity.
    if (!activeMode) tool->getNormalSprite()->setOpacity(150);
}

void BeforeNext::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(false);
    // Stays see-through until AfterNext sets 255 again.
    tool->getSelectSprite()->setOpacity(160);
    tool->getSelectSprite()->setVisible(true);
}
