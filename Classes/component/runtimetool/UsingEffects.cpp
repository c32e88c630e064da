/*
 * Each effect is one short change of a tool's normal, select and use sprites, run when the tool
 * goes into use. Most of the work sits in the helpers of the unnamed namespace, and many effects
 * only pick their fade time, glide time and angle. The two latching effects instead ask
 * settleActiveTool first and touch the sprites only when the tool is not yet the manager's active
 * one.
 */
#include "component/runtimetool/UsingEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

bool settleActiveTool(Tool* tool, bool activeMode)
{
    ToolManager* manager = ToolManager::getInstance();
    // A first run finds the tool not active and returns false, so the caller goes on to
    // enterActive. A second run with activeMode false leaves the active state and returns true, so
    // the caller stops there.
    if (!manager->isActive(tool)) return false;
    if (!activeMode) manager->exitActive();
    return true;
}

namespace {

// Stops the tool and shows only its use sprite.
void useOnly(Tool* tool)
{
    // The stop comes before any new action is started, here and in the other helpers, so it cannot
    // end what the effect itself begins.
    tool->stopToolAction();
    showSprites(tool, false, false, true);
}

// Normal back to full opacity, then a turning glide over 0.3 s.
void opaqueTurningGlide(Tool* tool, float degrees)
{
    // An earlier effect may have faded this sprite out; making it visible would not bring its
    // opacity back.
    tool->getNormalSprite()->setOpacity(255);
    tool->stopToolAction();
    glideTurning(tool, 0.3f, degrees);
}

// Normal shown; select fades out; use shown and glides turning.
void fadeSelectAndGlide(Tool* tool, float fadeSeconds, float glideSeconds, float degrees)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(fadeSeconds));
    tool->getUseSprite()->setVisible(true);
    glideTurning(tool, glideSeconds, degrees);
}

// Normal shown and fading out; select hidden; use shown and glides turning.
void fadeNormalAndGlide(Tool* tool, float fadeSeconds, float glideSeconds, float degrees)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(true);
    tool->getNormalSprite()->runAction(FadeOut::create(fadeSeconds));
    tool->getSelectSprite()->setVisible(false);
    tool->getUseSprite()->setVisible(true);
    glideTurning(tool, glideSeconds, degrees);
}

// Use sprite fully opaque and shown, select fading out over 0.15 s, normal shown.
void opaqueUseFadingSelect(Tool* tool)
{
    tool->stopToolAction();
    // Opacity and visibility are separate, so both are set to be sure the sprite shows.
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    tool->getNormalSprite()->setVisible(true);
}

} // namespace

void Using_1::execute(Tool* tool, bool)
{
    useOnly(tool);
    glide(tool, 0.3f);
}

void Using_2::execute(Tool* tool, bool)
{
    // Deliberately no stop: the glide joins whatever already runs.
    tool->getNormalSprite()->setOpacity(255);
    glide(tool, 0.3f);
    showSprites(tool, true, false, true);
}

void Using_3::execute(Tool* tool, bool activeMode)
{
    // Tested before the stop, so a repeated run leaves the select sprite's motion as it is.
    if (settleActiveTool(tool, activeMode)) return;
    tool->stopToolAction();
    ToolManager::getInstance()->enterActive(tool);
    glide(tool, 0.3f);
    showSprites(tool, false, true, true);
    Sprite* select = tool->getSelectSprite();
    // The target is counted from the stored origin, not the current position, so repeated uses do
    // not add up: an origin y of 100 always leads to 120. The wobble starts from the callback,
    // once the 0.5 s rise is over.
    select->runAction(Sequence::create(MoveTo::create(0.5f, tool->getOriginSelect() + Vec2(0.f, 20.f)),
                                       CallFunc::create([select] { select->runAction(wobble(15.f, 1.f)); })));
}

void Using_4::execute(Tool* tool, bool) { opaqueTurningGlide(tool, -90.f); }

void Using_5::execute(Tool* tool, bool) { opaqueTurningGlide(tool, -45.f); }

void Using_6::execute(Tool* tool, bool)
{
    useOnly(tool);
    glideTurning(tool, 0.3f, -45.f);
}

void UsingShadow_3::execute(Tool* tool, bool) { fadeSelectAndGlide(tool, 0.15f, 0.15f, -45.f); }

void UsingShadow_4::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(true);
    // Select disappears at once here, while normal fades during the same 0.3 s as the glide.
    tool->getSelectSprite()->setVisible(false);
    tool->getNormalSprite()->runAction(FadeOut::create(0.3f));
    glide(tool, 0.3f);
}

void UsingShadow_5::execute(Tool* tool, bool)
{
    opaqueUseFadingSelect(tool);
    // The use sprite goes to the touch position through the tool itself, so no glide is started.
    tool->moveUseToTouchPos(false);
}

// The fade lasts twice as long as the glide, so select is still fading when the glide is over.
void UsingShadow_6::execute(Tool* tool, bool) { fadeSelectAndGlide(tool, 0.3f, 0.15f, 45.f); }

void UsingShadow_7::execute(Tool* tool, bool) { fadeNormalAndGlide(tool, 0.3f, 0.3f, -45.f); }

void UsingShadow_8::execute(Tool* tool, bool) { fadeNormalAndGlide(tool, 0.15f, 0.15f, 45.f); }

void UsingShadow_9::execute(Tool* tool, bool) { fadeNormalAndGlide(tool, 0.3f, 0.15f, -120.f); }

void UsingShadow_10::execute(Tool* tool, bool activeMode)
{
    if (settleActiveTool(tool, activeMode)) return;
    tool->stopToolAction();
    ToolManager::getInstance()->enterActive(tool);
    const Size window = Director::getInstance()->getWinSize();
    // The window centre is converted into the tool's own space before it is used as a position; a
    // 1000 by 600 window gives the point (500, 300) to convert.
    tool->getUseSprite()->setPosition(tool->convertToNodeSpace(Vec2(window.width / 2.f, window.height / 2.f)));
    tool->getSelectSprite()->setVisible(true);
    tool->getUseSprite()->setVisible(true);
    Sprite* select = tool->getSelectSprite();
    select->runAction(MoveTo::create(0.4f, tool->getOriginSelect() + Vec2(0.f, 40.f)));
    // Runs beside the move above from the start, unlike Using_3, where the wobble waits for the
    // rise to finish.
    select->runAction(wobble(20.f, 0.5f));
    // Both parts start together: the fade is done after 0.6 s, so the last 0.2 s of the 5 unit
    // drop is no longer seen.
    tool->getNormalSprite()->runAction(
        Spawn::create(MoveTo::create(0.8f, tool->getOriginDefault() + Vec2(0.f, -5.f)), FadeOut::create(0.6f)));
}

void UsingShadow_11::execute(Tool* tool, bool) { fadeSelectAndGlide(tool, 0.15f, 0.15f, -90.f); }
