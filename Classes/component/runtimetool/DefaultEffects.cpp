/*
 * Sets the starting look of a tool: which of its normal, select and use sprites show, and where
 * they sit. Each variant that moves a sprite does so before saveOriginPos, because that call
 * records the positions later jumps return to; a sprite moved afterwards would hop back to its old
 * place. Visibility is set on either side of the call.
 */
#include "component/runtimetool/DefaultEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/scene/Sprite.h"

using namespace engine;
using namespace effectkit;

namespace {

// Normal and use shown, select hidden: the look of the Default_2..4 family.
void showNormalAndUse(Tool* tool) { showSprites(tool, true, false, true); }

} // namespace

void Default_1::execute(Tool* tool, bool) { tool->saveOriginPos(); }

void Default_2::execute(Tool* tool, bool)
{
    showNormalAndUse(tool);
    Sprite* use = tool->getUseSprite();
    // The use sprite's anchor on the tool's right edge, its bottom on the tool's bottom.
    use->setPosition(tool->getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y);
    tool->saveOriginPos();
}

void Default_3::execute(Tool* tool, bool)
{
    showNormalAndUse(tool);
    Sprite* use = tool->getUseSprite();
    // With a tool 100 wide and a use sprite 40 wide, anchor x 0.5, x is 100 + 20 + 5 = 125, so the
    // sprite spans 105 to 145.
    const Size& size = use->getContentSize();
    // Its left edge 5 units right of the tool.
    use->setPosition(tool->getContentSize().width + size.width * use->getAnchorPoint().x + 5.f,
                     size.height * use->getAnchorPoint().y);
    tool->saveOriginPos();
}

void Default_4::execute(Tool* tool, bool)
{
    showNormalAndUse(tool);
    place(tool, tool->getUseSprite(), 0.5f, 0.5f);
    tool->saveOriginPos();
}

void DefaultShadow_1::execute(Tool* tool, bool)
{
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void DefaultShadow_3::execute(Tool* tool, bool)
{
    place(tool, tool->getSelectSprite(), 0.5f, 0.5f);
    place(tool, tool->getUseSprite(), 0.5f, 0.5f);
    tool->saveOriginPos();
    showSprites(tool, true, true, true);
}

void DefaultShadow_4::execute(Tool* tool, bool)
{
    // Only the position is matched; whether the use sprite shows is left as it was.
    tool->getUseSprite()->setPosition(tool->getSelectSprite()->getPosition());
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void DefaultShadow_6::execute(Tool* tool, bool)
{
    showSprites(tool, true, true, true);
    Sprite* use = tool->getUseSprite();
    Sprite* select = tool->getSelectSprite();
    place(tool, use, 0.5f, 1.f);
    // The anchor is copied along with the position: at equal positions, different anchors would
    // shift the two pictures apart.
    select->setAnchorPoint(use->getAnchorPoint());
    select->setPosition(use->getPosition());
    tool->saveOriginPos();
}

void DefaultShadow_7::execute(Tool* tool, bool)
{
    showSprites(tool, true, true, true);
    place(tool, tool->getSelectSprite(), 0.5f, 1.f);
    place(tool, tool->getUseSprite(), 0.5f, 0.f);
    tool->saveOriginPos();
}

void DefaultNext::execute(Tool* tool, bool)
{
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(false);
    // The pulse repeats forever, so the sprite keeps fading until its actions are stopped.
    tool->getNormalSprite()->runAction(pulse());
    tool->saveOriginPos();
}
