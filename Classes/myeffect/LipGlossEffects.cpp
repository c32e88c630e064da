/*
 * Turns and lifts a lip-gloss wand, then puts it on the finger, while the select sprite fades or
 * shows the shade read from the tool's tag. The wand's starting angle, opacity and visibility are
 * set before the check for a touch, so without a finger it stays in that pose and does not travel.
 * The return effect swaps pictures at once, without animation.
 */
#include "myeffect/LipGlossEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

#include <cctype>
#include <cstdio>

using namespace engine;
using namespace effectkit;

namespace {

constexpr int kMaxShade = 99;

// Puts the use sprite on the finger, if one is still on the tool when the wand gets there.
CallFunc* landOnFinger(Tool* tool)
{
    return CallFunc::create([tool] { tool->moveUseToTouchPos(false); });
}

// The select picture of shade `shade` after `pattern`; a tag without a shade keeps it.
void showShade(Tool* tool, const char* pattern)
{
    const int shade = lipGlossShade(tool->getToolTag());
    if (shade == 0) return;
    char path[80];
    std::snprintf(path, sizeof(path), pattern, shade);
    tool->updateSelectImg(path);
}

} // namespace

int lipGlossShade(const std::string& toolTag)
{
    // Walks back over the trailing digits: for "lipgloss12" it stops at 8, leaving "12". The cast
    // is needed because isdigit is undefined for negative char values.
    size_t start = toolTag.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(toolTag[start - 1]))) --start;
    const std::string digits = toolTag.substr(start);
    // The length is checked before stoi, which throws on an empty string or a number too large.
    // "gloss05" gives 5, while "gloss0" and "gloss100" give 0.
    const int shade = digits.empty() || digits.size() > 2 ? 0 : std::stoi(digits);
    if (shade < 1 || shade > kMaxShade) {
        LOGE("LipGloss", "tool tag %s ends in no shade number (1 to %d)", toolTag.c_str(), kMaxShade);
        return 0;
    }
    return shade;
}

void Using_LipGross::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    Sprite* use = tool->getUseSprite();
    use->setRotation(180.f);
    use->setOpacity(255);
    use->setVisible(true);
    Sprite* select = tool->getSelectSprite();
    select->setVisible(true);
    // Full opacity first, so that the fade has something to fade from after an earlier use left it
    // at 0.
    select->setOpacity(255);
    select->runAction(FadeOut::create(0.15f));
    tool->getNormalSprite()->setVisible(false);
    if (!tool->getCurrentTouch()) return;
    // The turn is relative: 180 + 150 ends at 330 degrees, the same as -30. The wand lands after 1
    // s.
    use->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0.f, 100.f)), RotateBy::create(0.5f, 150.f),
                                    landOnFinger(tool)));
}

void Using_LipGross_EX1::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    Sprite* use = tool->getUseSprite();
    use->setRotation(-135.f);
    use->setOpacity(255);
    use->setVisible(true);
    showShade(tool, "makeup/lip_gross/lip_gross%d_s_2.png");
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->setOpacity(255);
    tool->getNormalSprite()->setVisible(true);
    if (!tool->getCurrentTouch()) return;
    use->setScale(1.5f);
    // The turn from -135 ends upright, and the wand lands after 0.5 s.
    use->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0.f, 50.f)), RotateTo::create(0.3f, 0.f),
                                    landOnFinger(tool)));
}

void After_LipGross_EX1::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getUseSprite()->setOpacity(255);
    tool->getUseSprite()->setVisible(false);
    showShade(tool, "makeup/lip_gross/lip_gross%d_s1.png");
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->setOpacity(255);
    tool->getNormalSprite()->setVisible(true);
}
