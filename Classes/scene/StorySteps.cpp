// The intro story's script: what each step shows and when it hands over to the next one.
// w and h are the visible width and height; positions inside a group are relative to it.

#include "scene/StoryScene.h"

#include "manage/GameController.h"
#include "util/QKAudioUtil.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {
// storySkeleton(2) loads "animation/story/spine2/skeleton.json" with the atlas beside it. The
// script uses 1 for the man, 2 for the phone and 3 for the call.
SkeletonAnimation* storySkeleton(int n)
{
    const std::string base = "animation/story/spine" + std::to_string(n) + "/skeleton";
    return SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
}

// Plays the animation named "1" on track 0 without looping; a null skeleton is ignored.
void playOnce(SkeletonAnimation* skeleton)
{
    if (skeleton) skeleton->setAnimation(0, "1", false);
}
} // namespace

// Only runs the step and leaves _step alone; counting is done by advance(). Step 1 has no case
// because init() starts it directly.
void StoryScene::goStep(int n)
{
    switch (n) {
    case 2: step2ChangeAndMeet(); break;
    case 3: runStep3(); break;
    case 4: runNarrationStep(4); break;
    case 5: runNarrationStep(5); break;
    case 6: step6GivePhone(); break;
    case 7: step7InputPhoneNo(); break;
    case 8: step8HeartShowChange(); break;
    case 9:
    case 10:
    case 11: runStep9To11(n); break;
    case 12: step12PhoneShake(); break;
    case 13: step13PhoneCall(); break;
    case 14: runNarrationStep(14); break;
    case 15: runNarrationStep(15); break;
    default: break;
    }
}

void StoryScene::step1FlashBg()
{
    _background = Sprite::create("content/story/story1.jpg");
    // An empty sprite stands in for a missing picture, so that later steps still have a background
    // to fade and retexture.
    if (!_background) _background = Sprite::create();
    _background->setPosition(Vec2(_visibleSize.width / 2.f, _visibleSize.height / 2.f));
    addToContentLayer(_background, 0);

    Sprite* flash = Sprite::create("content/story/story1_2.png");
    if (!flash) {
        // The same 0.8 s that the two flashes take: 2 x (0.2 + 0.2).
        after(0.8f, [this] { advance(); });
        return;
    }
    // The flash is a child of the background, so it is centred in the picture's own coordinates
    // and not in those of the screen.
    const Size bg = _background->getContentSize();
    flash->setPosition(Vec2(bg.width / 2.f, bg.height / 2.f));
    _background->addChild(flash);
    flash->runAction(Sequence::create(
        Repeat::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f), nullptr), 2),
        CallFunc::create([this] { advance(); }), nullptr));
}

void StoryScene::step2ChangeAndMeet() { fadeChangeBg("content/story/story2_1.jpg"); }

void StoryScene::runStep3()
{
    const float w = _visibleSize.width, h = _visibleSize.height;
    // Three pictures of 1 s each, 60 times over, make 180 s. Step 9 begins about 21 s later and
    // stops the cycle, so the count only has to be large enough not to run out before that.
    if (Animation* cycle = Animation::create()) {
        for (int i = 1; i <= 3; ++i) cycle->addSpriteFrameWithFile("content/story/story2_" + std::to_string(i) + ".jpg");
        cycle->setDelayPerUnit(1.f);
        cycle->setRestoreOriginalFrame(false);
        if (_background) _background->runAction(Repeat::create(Animate::create(cycle), 60));
    }

    _meetingGroup = Node::create();
    _meetingGroup->setPosition(Vec2(w / 2.f, h / 3.f));
    addToContentLayer(_meetingGroup, 0);

    _woman = Sprite::create("content/story/story2_woman.png");
    if (!_woman) _woman = Sprite::create();
    // Positions are relative to the group at (w/2, h/3). With h = 960 the y is 240 - 320 = -80,
    // which is 240 on screen, a quarter of the height. An x of -w is -w/2 on screen, beyond the
    // left edge.
    _woman->setPosition(Vec2(-w, h / 4.f - h / 3.f));
    _meetingGroup->addChild(_woman);
    // Her 2 s walk ends the step; the man's walk takes as long but carries no callback, so the
    // story advances once.
    _woman->runAction(Sequence::create(MoveTo::create(2.f, Vec2(-200.f, _woman->getPositionY())),
                                       CallFunc::create([this] { advance(); }), nullptr));

    _man = storySkeleton(1);
    // On screen this is x = 2w + 50, beyond the right edge, and y = -200.
    _man->setPosition(Vec2(1.5f * w + 50.f, -200.f - h / 3.f));
    _meetingGroup->addChild(_man);
    _man->runAction(MoveTo::create(2.f, Vec2(350.f, _man->getPositionY())));

    _heart = Sprite::create("content/story/heart.png");
    if (!_heart) _heart = Sprite::create();
    _heart->setPosition(Vec2::ZERO);
    _heart->setScale(0.7f);
    _heart->setOpacity(0);
    _meetingGroup->addChild(_heart);
    auto* beat = Sequence::create(EaseElasticOut::create(ScaleTo::create(1.f, 1.1f)), ScaleTo::create(1.f, 0.7f), nullptr);
    // The heart appears as the two meet and runs on through the narration: 1.8 + 1 + 4 x 2 + 0.8 =
    // 11.6 s. Step 6 starts 12 s after this step, so the beat is over before the group is enlarged
    // and before step 8 uses the heart again.
    _heart->runAction(Sequence::create(DelayTime::create(1.8f), FadeIn::create(1.f), Repeat::create(beat, 4),
                                       FadeOut::create(0.8f), nullptr));
}

// Text numbers differ from step numbers: steps 4, 5, 14 and 15 show texts 1, 2, 3 and 4.
// changeShowText() does not advance the story, so each case sets its own waiting time.
void StoryScene::runNarrationStep(int n)
{
    switch (n) {
    case 4:
        changeShowText(1);
        after(6.f, [this] { advance(); });
        break;
    case 5:
        changeShowText(2);
        after(4.f, [this] { advance(); });
        break;
    case 14:
        // The 2 s leave room for the call animation that step 13 has just started. The inner delay
        // counts from the text change, so the step takes 6 s in all.
        after(2.f, [this] {
            changeShowText(3);
            after(4.f, [this] { advance(); });
        });
        break;
    case 15:
        after(3.f, [this] {
            changeShowText(4);
            // The last step asks for the map instead of advancing; after a skip this does nothing.
            after(4.f, [this] { leaveToMap(); });
        });
        break;
    default: break;
    }
}

void StoryScene::step6GivePhone()
{
    if (_actionTimeline) {
        _actionTimeline->play("bg_out", false);
        // The panel is hidden only when its slide out has ended. This callback does not clear
        // itself; the next changeShowText() replaces it before the panel is shown again.
        _actionTimeline->setLastFrameCallFunc([this] {
            if (_narrationPanel) _narrationPanel->setVisible(false);
        });
    }
    playOnce(_man);
    if (_meetingGroup) {
        // The story advances after 2 s, with the group left at scale 3, which also enlarges the
        // heart inside it.
        _meetingGroup->runAction(Sequence::create(DelayTime::create(1.f), ScaleTo::create(1.f, 3.f),
                                                  CallFunc::create([this] { advance(); }), nullptr));
    }
    // The casts give the list one element type. The figures fade from 2.5 s to 3.5 s, so they are
    // still disappearing while step 7 brings the phone in.
    for (Node* figure : {static_cast<Node*>(_man), static_cast<Node*>(_woman)}) {
        if (figure) figure->runAction(Sequence::create(DelayTime::create(2.5f), FadeOut::create(1.f), nullptr));
    }
}

void StoryScene::step7InputPhoneNo()
{
    _phoneGroup = Node::create();
    _phoneGroup->setPosition(Vec2(_visibleSize.width / 2.f, _visibleSize.height / 3.f));
    addToContentLayer(_phoneGroup, 0);

    _phone = storySkeleton(2);
    _phone->setPosition(Vec2(-100.f, -500.f));
    _phone->setOpacity(0);
    _phoneGroup->addChild(_phone);
    // The phone's own animation starts only once it has fully faded in.
    _phone->runAction(Sequence::create(FadeIn::create(1.f), CallFunc::create([this] { playOnce(_phone); }), nullptr));

    _numberText = Label::createWithSystemFont("", "", 46.f, Size::ZERO, TextHAlignment::RIGHT);
    if (_numberText) {
        _numberText->setTextColor(Color4B(152, 34, 234, 255));
        _numberText->setOpacity(255);
        _numberText->setName("story_number");
        _numberText->setPosition(Vec2(140.f, 700.f));
        // The number is a child of the phone, so its position is relative to the phone and it
        // moves along with it.
        _phone->addChild(_numberText);
        auto* digit = Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                           // Each round appends one random digit, so the number
                                           // differs from one viewing to the next.
                                           const int d = UtilSet::getInstance()->random(0, 9);
                                           _numberText->setString(_numberText->getString() + std::to_string(d));
                                       }),
                                       nullptr);
        // The first wait lets the phone's 1 s fade finish. With six digits at 0.5 s each the step
        // lasts 1.1 + 3 = 4.1 s, the same as the delay used without a label.
        _numberText->runAction(Sequence::create(DelayTime::create(1.1f), Repeat::create(digit, 6),
                                                CallFunc::create([this] { advance(); }), nullptr));
    } else {
        after(4.1f, [this] { advance(); });
    }

    if (_skipButton) {
        // init() left the button both hidden and transparent, so showing it and fading it in are
        // both needed.
        _skipButton->setVisible(true);
        _skipButton->runAction(FadeIn::create(0.5f));
    }
}

void StoryScene::step8HeartShowChange()
{
    if (_phone) _phone->runAction(FadeOut::create(1.5f));
    if (_numberText) _numberText->runAction(FadeOut::create(1.5f));
    if (!_heart) {
        // Matches the time the heart takes to reach advance(): 0.5 + 1 + 1 = 2.5 s.
        after(2.5f, [this] { advance(); });
        return;
    }
    _heart->setPosition(Vec2(0.f, 100.f));
    _heart->setOpacity(0);
    // The group is still at scale 3, so scale 10 here makes the heart 30 times its own size.
    // advance() comes before the fade out, so the heart vanishes while step 9 is already changing
    // the picture.
    _heart->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(1.f), ScaleTo::create(1.f, 10.f),
                                       CallFunc::create([this] { advance(); }), FadeOut::create(0.8f), nullptr));
}

// None of the three branches calls advance(): fadeChangeBg() does that when its picture is in
// place, and another call here would skip a step.
void StoryScene::runStep9To11(int n)
{
    if (n == 9) {
        after(0.1f, [this] {
            QKAudioUtil::getInstance()->stopBackGroundMusic();
            // Ends the picture cycle of step 3, which would otherwise overwrite the new texture.
            // It has to come before fadeChangeBg(), because that starts the background's own fade
            // out.
            if (_background) _background->stopAllActions();
            fadeChangeBg("content/story/story3_1.jpg");
        });
        return;
    }
    if (n == 10) {
        if (Label* day = Label::createWithSystemFont("The 2nd Day!", "", 60.f, Size::ZERO, TextHAlignment::CENTER)) {
            day->setTextColor(Color4B(255, 0, 228, 255));
            day->setName("story_second_day");
            day->setPosition(Vec2(_visibleSize.width / 2.f, _visibleSize.height / 2.f));
            addToUILayer(day, 0);
            // The caption begins to fade at 0.5 s, just as the delayed picture change below
            // starts.
            day->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(1.f), nullptr));
        }
        after(0.5f, [this] {
            if (_background) _background->stopAllActions();
            fadeChangeBg("content/story/story3_2.jpg");
        });
        return;
    }
    after(0.5f, [this] {
        if (_background) _background->stopAllActions();
        // Music returns here after the silence that step 9 began.
        QKAudioUtil::getInstance()->playBackGroundMusic("sounds/bg/home,map,show.mp3");
        fadeChangeBg("content/story/story4.jpg");
    });
}

void StoryScene::step12PhoneShake()
{
    _ringingPhone = Sprite::create("content/story/phoneShake.png");
    if (!_ringingPhone) _ringingPhone = Sprite::create();
    _ringingPhone->setPosition(Vec2(_visibleSize.width / 2.f, _visibleSize.height / 2.f));
    addToContentLayer(_ringingPhone, 0);
    // The ring is ended by step 13, or by onExit() when the player leaves first.
    QKAudioUtil::getInstance()->playEffect("sounds/story/phoneCall.mp3", true);
    auto* rock = Sequence::create(RotateTo::create(0.2f, -10.f), RotateTo::create(0.2f, 10.f), nullptr);
    // Six swings of 0.4 s make 2.4 s. advance() runs before the fade out, so this phone fades
    // while step 13 fades the call in.
    _ringingPhone->runAction(Sequence::create(Repeat::create(rock, 6), CallFunc::create([this] { advance(); }),
                                              FadeOut::create(1.f), nullptr));
}

void StoryScene::step13PhoneCall()
{
    // Stops the ring before the call appears.
    QKAudioUtil::getInstance()->stopAllEffect();
    _call = storySkeleton(3);
    _call->setPosition(Vec2(_visibleSize.width / 2.f, 0.f));
    _call->setOpacity(0);
    addToContentLayer(_call, 0);
    _call->runAction(Sequence::create(FadeIn::create(1.f), CallFunc::create([this] {
                                          // The animation starts and the story advances at the
                                          // same moment; step 14 then waits before it shows its
                                          // text.
                                          playOnce(_call);
                                          advance();
                                      }),
                                      nullptr));
}
