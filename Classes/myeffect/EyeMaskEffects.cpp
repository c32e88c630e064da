/*
 * Puts two mask pictures on a tool as tagged children and takes, restores or hops them by looking
 * the tags up again. Opacity marks a taken mask: use sets it to 0, release sets it back to 255,
 * and a tap skips masks at 200 or below. The set comes from a counter shared by all tools, so it
 * depends on the order in which they get their resting effect.
 */
#include "myeffect/EyeMaskEffects.h"

#include "component/runtimetool/EffectKit.h"
#include "component/runtimetool/Tool.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

using namespace engine;
using namespace effectkit;

namespace {

constexpr int kLeftMaskTag = 1;
constexpr int kRightMaskTag = 2;
constexpr int kMaskZ = 10;
constexpr int kMaskSets = 3;

// The set the next DefaultEyeMask puts on its tool: 1, 2, 3, 1, ...
int eyeMaskSetCounter = 1;

void addMask(Tool* tool, const char* pattern, int set, int tag)
{
    char path[64];
    std::snprintf(path, sizeof(path), pattern, set);
    Sprite* mask = Sprite::create(path);
    // A picture that cannot be made leaves the tool without that mask, which is why the other
    // effects check each lookup for null.
    if (!mask) {
        LOGE("EyeMask", "mask picture %s cannot be made", path);
        return;
    }
    mask->setLocalZOrder(kMaskZ);
    mask->setTag(tag);
    // Both masks are given the same centre position; picture and tag set them apart.
    mask->setPosition(tool->getContentSize().width / 2.f, tool->getContentSize().height / 2.f);
    tool->addSlefChild(mask, false);
}

} // namespace

void DefaultEyeMask::execute(Tool* tool, bool)
{
    const int set = eyeMaskSetCounter;
    addMask(tool, "spa/eye_mask%d_s1.png", set, kLeftMaskTag);
    addMask(tool, "spa/eye_mask%d_s2.png", set, kRightMaskTag);
    eyeMaskSetCounter = set + 1 > kMaskSets ? 1 : set + 1;
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void UsingEyeMask::execute(Tool* tool, bool)
{
    tool->getNormalSprite()->setOpacity(255);
    Touch* touch = tool->getCurrentTouch();
    if (!touch) return;
    glide(tool, 0.15f);
    // The touch in world space against the tool's box in its parent's space: the two agree
    // while the tool's parent sits at the origin, as in the tool scenes.
    const float width = tool->getContentSize().width;
    // With the box starting at x 300 and 200 wide, a touch at 380 gives 80 < 100, the left mask. A
    // touch at exactly 400 takes the right one.
    const bool left = touch->getLocation().x - tool->getBoundingBox().getMinX() < width / 2.f;
    Node* mask = tool->getChildByTag(left ? kLeftMaskTag : kRightMaskTag);
    if (!mask || !mask->isVisible()) return;
    mask->setOpacity(0);
    showSprites(tool, true, true, true);
    tool->getUseSprite()->setOpacity(255);
}

void AfterEyeMask::execute(Tool* tool, bool)
{
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    tool->getUseSprite()->setPosition(tool->getOriginUse());
    tool->getUseSprite()->setVisible(false);
    // Both sides are restored, so the release need not know which one was taken.
    for (int tag : {kLeftMaskTag, kRightMaskTag}) {
        if (Node* mask = tool->getChildByTag(tag)) mask->setOpacity(255);
    }
}

void ClickEyeMask::execute(Tool* tool, bool)
{
    tool->setActionLock(true);
    tool->stopToolAction();
    bool jumped = false;
    for (int tag : {kLeftMaskTag, kRightMaskTag}) {
        Node* mask = tool->getChildByTag(tag);
        if (!mask || mask->getOpacity() <= 200) continue;
        // Each hopping mask unlocks the tool itself, so one mask is enough to release the lock.
        mask->runAction(Sequence::create(jumpHome(tool->getOriginUse(), 30.f),
                                         CallFunc::create([tool] { tool->setActionLock(false); })));
        jumped = true;
    }
    // No mask to hop: nothing would release the lock later.
    if (!jumped) tool->setActionLock(false);
}
