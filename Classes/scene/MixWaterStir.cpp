// The mix after the three pours: the wand comes in and stirs the jar (five moves inside it
// per percent of the bar, a looping zing while it stirs), lifting it at 99 % or more ends the
// stirring; the empty bottle comes in, the spread particle jumps into it and it shows the
// full potion, and the scene fades to the interlude.

#include "scene/MixWaterScene.h"

#include "component/runtimetool/Tool.h"
#include "myComponent/FindPosSprite.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {
// The wand's tip, from its position: what must be inside the jar for a move to stir.
const Vec2 kWandTip(-90.f, 80.f);
constexpr float kFullAt = 99.f;
constexpr int kGlowTag = 10;
} // namespace

void MixWaterScene::after(float seconds, std::function<void()> fn)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)), nullptr));
}

void MixWaterScene::pourComplete()
{
    if (_mixTimeline) _mixTimeline->play("in", false);
    for (Tool* tool : getTools()) tool->setEnable(false);
    if (!_wand) return;
    _wand->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, Vec2(480.f, 200.f))),
                                      CallFunc::create([this] {
                                          QKAudioUtil::getInstance()->playEffect("sounds/tools/magic_stick.mp3");
                                          _wand->setEnable(true);
                                      }),
                                      nullptr));
}

void MixWaterScene::stopStirSound()
{
    if (_stirSoundId != -1) QKAudioUtil::getInstance()->stopEffectBySoundId(static_cast<unsigned int>(_stirSoundId));
    _stirSoundId = -1;
    _stirSoundOn = false;
}

void MixWaterScene::magicStickMoveCall()
{
    if (!_wand || !_progressBar || _stirDone) return;
    if (!_jarRect.containsPoint(_wand->getPosition() + kWandTip)) return;
    Node* glow = _progressBar->getChildByTag(kGlowTag);
    const Size bar = _progressBar->getContentSize();
    if (_progressBar->getPercent() >= kFullAt) {
        _progressBar->setPercent(100.f);
        if (glow) glow->setPosition(Vec2(bar.width, bar.height / 2.f));
        stopStirSound();
        return;
    }
    ++_stirCount;
    _progressBar->setPercent(static_cast<float>(_stirCount / kMovesPerPercent));
    if (glow) {
        glow->setVisible(true);
        glow->setPosition(Vec2(_progressBar->getPercent() / 100.f * bar.width, bar.height / 2.f));
    }
    if (!_stirSoundOn) {
        _stirSoundOn = true;
        _stirSoundId = static_cast<int>(QKAudioUtil::getInstance()->playEffect("sounds/tools/Magic_zing.mp3", true));
    }
}

void MixWaterScene::magicStickEndCall()
{
    stopStirSound();
    if (!_wand || !_progressBar || _stirDone || _progressBar->getPercent() < kFullAt) return;
    // Once only: a second release during the wand's exit would fill the bottle twice.
    _stirDone = true;
    _wand->setEnable(false);
    if (_mixTimeline) _mixTimeline->play("out", false);
    _wand->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, Vec2(1000.f, _wand->getPositionY()))),
                                      CallFunc::create([this] { mixComplete(); }), nullptr));
}

void MixWaterScene::mixComplete()
{
    if (!_emptyBottle) {
        allCompleted();
        return;
    }
    _emptyBottle->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, Vec2(-500.f, 0.f))),
                                             CallFunc::create([this] {
                                                 QKAudioUtil::getInstance()->playEffect("sounds/tools/sparkle_down.mp3");
                                                 particleSpreadIn();
                                             }),
                                             nullptr));
}

void MixWaterScene::particleSpreadIn()
{
    auto fill = [this] {
        _emptyBottle->setTexture("content/mix/magic_bottle_full_1.png");
        if (_sparkleWater) {
            _sparkleWater->resetSystem();
            _sparkleWater->setVisible(true);
        }
        after(1.f, [this] { allCompleted(); });
    };
    if (!_spread) {
        fill();
        return;
    }
    _spread->resetSystem();
    _spread->setVisible(true);
    _spread->runAction(Sequence::create(DelayTime::create(0.5f),
                                        JumpTo::create(1.f, _emptyBottle->getPosition(), 250.f, 1),
                                        CallFunc::create(fill), nullptr));
}

void MixWaterScene::allCompleted()
{
    if (!_emptyBottle) {
        after(1.7f, [this] { leaveToInterlude(); });
        return;
    }
    _emptyBottle->runAction(Sequence::create(DelayTime::create(1.2f),
                                             EaseBackIn::create(MoveBy::create(0.5f, Vec2(500.f, 0.f))),
                                             CallFunc::create([this] { leaveToInterlude(); }), nullptr));
}
