/*
 * Builds the story screen from its studio layout and two buttons made in code, then lets the
 * script run itself. init() starts the first step; a step ends by reaching advance(), which raises
 * _step and hands the number to goStep(). The steps lean on three helpers here: after() for
 * delays, fadeChangeBg() for pictures, which advances by itself, and changeShowText() for
 * narration, which does not. The skip button and the end of the script both go through
 * leaveToMap(), where _leaving lets a single request pass.
 */
#include "scene/StoryScene.h"

#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "manage/GameController.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "StoryScene";
const char* kLayout = "studio/story1.csb";
const char* kMusic = "sounds/bg/story1.mp3";
const char* kNarrationText = "studio/studio_ui/story/text%d.png";
const char* kNarrationVoice = "sounds/story/story%d.mp3";
// The panel's slide out ("bg_out") runs while the next text waits this long.
constexpr float kNarrationSwapDelay = 0.5f;

// Fills in the one %d of a pattern: format(kNarrationText, 3) gives
// "studio/studio_ui/story/text3.png". A result of more than 127 characters is cut short.
std::string format(const char* pattern, int n)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}
} // namespace

Scene* StoryScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer cannot be built, the scene is still returned, but empty.
    if (StoryScene* layer = StoryScene::create()) scene->addChild(layer);
    return scene;
}

StoryScene* StoryScene::create()
{
    auto* layer = new (std::nothrow) StoryScene();
    // A failed init() deletes the object and gives null. On success the object is autoreleased, so
    // the caller has to attach it to a parent to keep it alive.
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StoryScene::~StoryScene()
{
    // Balances the retain() in initListenerLayer(); the pointer is null when that never ran.
    if (_listenerLayer) _listenerLayer->release();
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool StoryScene::init()
{
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    setName("StoryScene");
    _visibleSize = Director::getInstance()->getVisibleSize();

    if (Node* layoutAdvance = findViewByName<Node*>(_rootNode, "advance")) layoutAdvance->setVisible(false);

    // Both buttons share this handler and onButtonClick() tells them apart by node name, so the
    // names set below must match the strings there.
    auto clicked = [this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); };
    _advanceButton = ui::Button::create("studio/studio_ui/story/advance.png");
    if (_advanceButton) {
        _advanceButton->setAnchorPoint(Vec2(0.5f, 0.5f));
        _advanceButton->setName("btn_next");
        _advanceButton->addTouchEventListener(clicked);
        QKVisibleRect::setPosition(_advanceButton, Vec2(20.f, 106.f), kBorderRight, kBorderBottom);
        addToUILayer(_advanceButton, 65534);
        // Hidden and at scale 0, so that nextTimeShow() can make it grow into view.
        _advanceButton->setVisible(false);
        _advanceButton->setScale(0.f);
    }

    if (_actionTimeline) _actionTimeline->play("bg_out", false);
    _narrationPanel = findViewByName<ui::ImageView*>(_rootNode, "story_bg");
    if (_narrationPanel) {
        // Stays hidden until changeShowText() has swapped a text in and starts the slide in.
        _narrationPanel->setVisible(false);
    } else {
        LOGW(kTag, "StoryScene: %s has no narration panel \"story_bg\"; the narration shows no panel", kLayout);
    }

    _skipButton = ui::Button::create("studio/studio_ui/story/skip.png");
    if (_skipButton) {
        _skipButton->setAnchorPoint(Vec2(0.5f, 0.5f));
        _skipButton->setName("btn_skip");
        _skipButton->addTouchEventListener(clicked);
        QKVisibleRect::setPosition(_skipButton, Vec2(20.f, 20.f), kBorderRight, kBorderTop);
        addToUILayer(_skipButton, 0);
        // Hidden and fully transparent until step 7, which has to undo both for the button to be
        // seen.
        _skipButton->setVisible(false);
        _skipButton->setOpacity(0);
    }

    // Has to come after _visibleSize is set, because step 1 centres its picture with it.
    step1FlashBg();
    return true;
}

void StoryScene::onEnter()
{
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    StudioLayer::onEnter();
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
}

void StoryScene::onEnterTransitionDidFinish() {}

void StoryScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // Cuts off a narration voice or the ring of step 12 that is still sounding when the player
    // skips.
    audio->stopAllEffect();
    audio->stopBackGroundMusic();
    StudioLayer::onExit();
}

bool StoryScene::onBackKeyDown() { return true; }

void StoryScene::onCheckBoxClick(Ref*, CheckBoxEventType) {}

void StoryScene::initModel() {}

void StoryScene::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    if (node->getName() == "btn_skip") {
        // Checked before the sound, so that further taps stay silent; leaveToMap() checks again
        // for its other callers.
        if (_leaving) return;
        audio->playEffect("sounds/ui/Notification_blip.mp3");
        leaveToMap();
    } else if (node->getName() == "btn_next") {
        audio->playEffect("sounds/tools/button2.mp3");
        // A tap in state 1 runs step 2, hides the button and stops its pulse; a tap in state 2
        // goes to the map.
        if (_advanceState == 1) {
            _advanceState = 2;
            goStep(2);
            node->setVisible(false);
            node->stopAllActions();
        } else {
            leaveToMap();
        }
    }
}

void StoryScene::leaveToMap()
{
    if (_leaving) return;
    // Set before the scene change, so that a request made while it is under way is dropped.
    _leaving = true;
    if (_skipButton) _skipButton->setTouchEnabled(false);
    GameController::getInstance()->enterMapScene(false);
}

// _step starts at 1 and is raised first, so the first call runs step 2. A step before the last
// must get here exactly once: without the call the story stalls, and a second call starts the
// following step too early.
void StoryScene::advance() { goStep(++_step); }

void StoryScene::after(float seconds, std::function<void()> fn)
{
    // The delay is an action of this node and ends with it, which callbacks that capture this
    // depend on. Several delays can run side by side.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)), nullptr));
}

void StoryScene::fadeChangeBg(const std::string& path)
{
    _crossFade = Sprite::create(path);
    if (!_crossFade) {
        // The picture is missing (the sprite logged it): keep the old one and go on.
        after(1.2f, [this] { advance(); });
        return;
    }
    _crossFade->setPosition(Vec2(_visibleSize.width / 2.f, _visibleSize.height / 2.f));
    _crossFade->setOpacity(0);
    _crossFade->setVisible(true);
    addToContentLayer(_crossFade, 0);
    if (_background) _background->runAction(FadeOut::create(1.f));
    // After the fade and the hold, _background takes over the new picture, and only then does
    // RemoveSelf drop the covering sprite, so no gap shows. The path is captured by value because
    // the caller's string may be gone by then.
    _crossFade->runAction(Sequence::create(FadeIn::create(1.f), DelayTime::create(0.2f), CallFunc::create([this, path] {
                                               if (_background) {
                                                   // Takes away the flash sprite that step 1 hung on
                                                   // the background.
                                                   _background->removeAllChildren();
                                                   _background->setTexture(path);
                                                   _background->setOpacity(255);
                                               }
                                               // Cleared before advance(), since the next step may
                                               // start a fade and store its own sprite here.
                                               _crossFade = nullptr;
                                               advance();
                                           }),
                                           RemoveSelf::create(), nullptr));
}

void StoryScene::changeShowText(int n)
{
    // Only the display is lost: the narration steps keep their own delays, so the story still goes
    // on.
    if (!_actionTimeline) {
        LOGW(kTag, "StoryScene: %s has no timeline; narration %d is not shown", kLayout, n);
        return;
    }
    _actionTimeline->play("bg_out", false);
    after(kNarrationSwapDelay, [this, n] {
        if (auto* text = findViewByName<ui::ImageView*>(_rootNode, "text4")) {
            text->setTag(n);
            text->loadTexture(format(kNarrationText, n));
        }
        if (_actionTimeline) _actionTimeline->play("bg_in", false);
        if (_narrationPanel) _narrationPanel->setVisible(true);
    });
    // The voice is the one of this narration: the number is taken now, not read back from the
    // text's tag when the timeline ends (a short slide out would play the previous voice).
    _actionTimeline->setLastFrameCallFunc([this, n] {
        // Makes the callback fire once; left in place, it would start the voice again when the
        // next clip ends.
        if (_actionTimeline) _actionTimeline->clearLastFrameCallFunc();
        after(0.f, [n] {
            QKAudioUtil* audio = QKAudioUtil::getInstance();
            // Silences the previous narration so that two voices do not overlap.
            audio->stopAllEffect();
            audio->playEffect(format(kNarrationVoice, n).c_str());
        });
    });
}
