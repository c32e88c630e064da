// The mix's pours: a target bottle dropped into the jar is poured by the skeleton animation
// (its standby on track 1 while it flies in, then the pour on track 0) and comes back empty;
// any other bottle, or one already poured, sends the tool back and makes the remaining
// targets jump. The screen is locked while a pour runs.

#include "scene/MixWaterScene.h"

#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "util/QKAudioUtil.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "MixWaterScene";
const Vec2 kPourSpot(400.f, 330.f);
constexpr float kFlyInSeconds = 1.f;
} // namespace

// Raising the tool's parent to 1 draws the dragged bottle over its siblings at 0; toolEnd puts it
// back. The first grab also dismisses the hand hint.
void MixWaterScene::toolBegin(Tool* tool)
{
    if (Node* level = tool ? tool->getParent() : nullptr) level->setLocalZOrder(1);
    QKAudioUtil::getInstance()->playEffect("sounds/tools/candle_light.mp3");
    if (_handHint) _handHint->setVisible(false);
}

void MixWaterScene::toolEnd(Tool* tool)
{
    if (Node* level = tool ? tool->getParent() : nullptr) level->setLocalZOrder(0);
}

// Called as the tool moves, so the pour starts as soon as its point enters the jar, without
// waiting for the release. _busy keeps later moves from starting a second pour, and _leaving stops
// pours once the screen is on its way out.
void MixWaterScene::toolMove(Tool* tool)
{
    if (_busy || !tool || _leaving) return;
    if (!_jarRect.containsPoint(tool->getReponsePos())) return;
    const int tag = tool->getTag();
    auto target = std::find(_targets.begin(), _targets.end(), tag);
    // The order of the two tests matters: _poured[tag] would insert a 0 for an unknown tag, and
    // the check for the end in toolIsExit would then never succeed. With targets 4, 7, 2, tag 7
    // gives index 1, while tag 5 goes to the else branch.
    if (target != _targets.end() && _poured[tag] == 0) {
        _busy = true;
        LOGI(kTag, "==== Tag : %d ====", tag);
        _targetIndex = static_cast<int>(target - _targets.begin());
        // The view's name doubles as its state: noticeTarget passes over views carrying this mark.
        _targetViews[_targetIndex]->setName(kDoneMark);
        _poured[tag] = 1;
        toolIsUsing();
    } else {
        noticeTarget();
        ToolManager::getInstance()->toolExit(true);
    }
}

// The jumps are staggered by 0.3 s, and count grows only for bottles still to do, so finished ones
// leave no gap. With two left they start at 0 and 0.3 s, and the guard opens at 0.6 s. Until then
// further wrong drops start no new jumps.
void MixWaterScene::noticeTarget()
{
    if (s_noticing) return;
    s_noticing = true;
    int count = 0;
    for (ui::ImageView* view : _targetViews) {
        if (view->getName() == kDoneMark) continue;
        view->runAction(Sequence::create(DelayTime::create(count * 0.3f), JumpBy::create(0.4f, Vec2::ZERO, 20.f, 1),
                                         nullptr));
        ++count;
    }
    runAction(Sequence::create(DelayTime::create(count * 0.3f), CallFunc::create([] { s_noticing = false; }), nullptr));
}

// Takes the screen lock that toolIsExit gives back, so each way on from here has to end there or
// unlock by itself. The bottle's own sprites are hidden because the skeleton stands in for them
// during the pour.
void MixWaterScene::toolIsUsing()
{
    UtilSet::getInstance()->lockScreen();
    _pouringTool = ToolManager::getInstance()->getCurrentTool();
    if (!_pouringTool) {
        // Nothing to pour after all: undo the lock so the screen stays usable.
        _busy = false;
        UtilSet::getInstance()->unlockScreen();
        return;
    }
    _pouringTool->setEnable(false);
    _pouringTool->setActionLock(true);
    _pouringTool->getNormalSprite()->setVisible(false);
    _pouringTool->getUseSprite()->setVisible(false);
    // The tag is also the animation's name: bottle 4 plays "4_standby" on track 1 and then "4" on
    // track 0.
    const std::string pour = std::to_string(_pouringTool->getTag());
    if (!_pourAnimation) {
        // Without a skeleton no completion would ever arrive and the lock would stay. The call
        // imitates the end of track 0, so the rest of the pour runs as usual.
        after(0.f, [this] { bottleAniCompleteCall(0, 1); });
        return;
    }
    _pourAnimation->setAnimation(1, pour + "_standby", false);
    Sprite* use = _pouringTool->getUseSprite();
    // The flight starts where the hidden sprite was, so the change from sprite to skeleton doesn't
    // show as a jump.
    const Vec2 useWorld = use->getParent()->convertToWorldSpace(use->getPosition());
    _pourAnimation->setPosition(useWorld);
    _pourAnimation->setVisible(true);
    _pourAnimation->runAction(Sequence::create(MoveTo::create(kFlyInSeconds, kPourSpot), CallFunc::create([this, pour] {
                                                   QKAudioUtil::getInstance()->playEffect("sounds/tools/water_pour.mp3");
                                                   if (!_pourAnimation->setAnimation(0, pour, false)) {
                                                       // No pour to wait for: finish as if it had played.
                                                       LOGW(kTag, "MixWaterScene: the pour animation \"%s\" is missing",
                                                            pour.c_str());
                                                       after(0.f, [this] { bottleAniCompleteCall(0, 1); });
                                                   }
                                               }),
                                               nullptr));
}

// Runs when any track completes. The standby on track 1 is ignored; only the pour on track 0 moves
// things on, and only while a pour is under way.
void MixWaterScene::bottleAniCompleteCall(int track, int)
{
    if (track != 0 || !_busy || !_pouringTool) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playEffect("sounds/tools/magic.mp3");
    // Fire and smoke are lit by the first pour only. The fire's visibility is the flag: once
    // shown, later pours skip this block.
    if (_fire && !_fire->isVisible()) {
        audio->playEffect("sounds/tools/Magic_Poof2.mp3");
        _fire->resetSystem();
        _fire->setVisible(true);
        if (_smoke) {
            _smoke->resetSystem();
            _smoke->setVisible(true);
        }
    }
    Tool* tool = _pouringTool;
    Sprite* use = tool->getUseSprite();
    if (_pourAnimation) {
        _pourAnimation->setVisible(false);
        _pourAnimation->setToSetupPose();
        const Vec2 world = _pourAnimation->getParent()->convertToWorldSpace(_pourAnimation->getPosition());
        // The sprite takes over at the skeleton's spot. The two have different parents, so the
        // position goes through world space.
        use->setPosition(use->getParent()->convertToNodeSpace(world));
    }
    // The full picture is swapped for the empty one before the sprite reappears; bottle 4 gets
    // "magic_bottle4_e.png".
    const std::string empty = "content/mix/tool/magic_bottle" + std::to_string(tool->getTag()) + "_e.png";
    tool->getNormalSprite()->setTexture(empty);
    use->setTexture(empty);
    use->setVisible(true);
    use->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.3f, tool->getOriginUse()), RotateTo::create(0.3f, 0.f), nullptr),
        CallFunc::create([tool] {
            tool->getNormalSprite()->setVisible(true);
            tool->getUseSprite()->setVisible(false);
        }),
        nullptr));
    // This flight lasts 0.5 s against 0.3 s for the one above, so the normal sprite is back before
    // toolIsExit unlocks the screen. Shortening it below 0.3 s would reverse that order.
    tool->getSelectSprite()->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.5f, -360.f), JumpTo::create(0.5f, tool->getOriginSelect(), 100.f, 1), nullptr),
        CallFunc::create([this] { toolIsExit(); }), nullptr));
}

// Last step of a pour: it settles the tool, frees the screen, sparkles on the target just filled
// and then checks whether the mix is done.
void MixWaterScene::toolIsExit()
{
    if (_pouringTool) {
        Sprite* select = _pouringTool->getSelectSprite();
        // The spin and jump end here by setting the resting place outright.
        select->setAnchorPoint(Vec2(0.5f, 0.5f));
        select->setPosition(_pouringTool->getOriginSelect());
    }
    _busy = false;
    UtilSet::getInstance()->unlockScreen();
    if (_itemDisplay && _targetIndex >= 0 && _targetIndex < static_cast<int>(_targetViews.size())) {
        ui::ImageView* view = _targetViews[_targetIndex];
        const Size size = view->getContentSize();
        _itemDisplay->setPosition(view->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)));
        _itemDisplay->resetSystem();
        _itemDisplay->setVisible(true);
    }
    // _poured has one entry per target, each 0 until its pour begins, so this turns true when the
    // third pour ends.
    const bool allPoured =
        std::all_of(_poured.begin(), _poured.end(), [](const std::pair<const int, int>& p) { return p.second == 1; });
    if (allPoured) pourComplete();
}
