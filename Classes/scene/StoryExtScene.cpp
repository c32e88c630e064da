/*
 * Plays a timed interlude without input and then moves on to the spa scene. init prepares the
 * backdrop and the bottle, and onEnter starts two independent actions on that bottle: the flight
 * from playUseMagic and the picture animation from useMagicWater. The flight's sequence also
 * drives the rest, as its callbacks change the sound and backdrop and finally request the next
 * scene. Both actions rely on init having made the bottle.
 */
#include "scene/StoryExtScene.h"

#include "hostbridge/AdsManager.h"
#include "manage/GameController.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "StoryExtScene";
const char* kMusic = "sounds/bg/story 1 and 3,spa.mp3";
constexpr float kFillFrameSeconds = 0.1f;
constexpr float kPauseSeconds = 0.5f;
constexpr float kPraiseSeconds = 3.f;
} // namespace

Scene* StoryExtScene::scene()
{
    Scene* scene = Scene::create();
    if (StoryExtScene* layer = StoryExtScene::create()) scene->addChild(layer);
    return scene;
}

StoryExtScene* StoryExtScene::create()
{
    auto* layer = new (std::nothrow) StoryExtScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StoryExtScene::~StoryExtScene()
{
    // Pairs with the retain in useMagicWater.
    if (_fillAnimation) _fillAnimation->release();
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool StoryExtScene::init()
{
    if (!StudioLayer::initWithCSBFile("studio/empty.csb") || !_rootNode) {
        LOGE(kTag, "StoryExtScene: the layout studio/empty.csb is missing; no interlude");
        return false;
    }
    setName("StoryExtScene");
    _visibleSize = Director::getInstance()->getVisibleSize();
    setBackground("content/story/5.png");
    _bottle = Sprite::create("content/mix/magic_bottle_full_1.png");
    // An empty sprite stands in for a missing picture, so _bottle is not null and the flight,
    // which leads to the spa, still runs.
    if (!_bottle) _bottle = Sprite::create();
    // The flight starts here, at the top edge: (240, 640) on a 960 x 640 screen.
    _bottle->setPosition(Vec2(_visibleSize.width / 4.f, _visibleSize.height));
    addToContentLayer(_bottle, 0, 0);
    return true;
}

void StoryExtScene::onEnter()
{
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    StudioLayer::onEnter();
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    playUseMagic();
    useMagicWater();
}

// Stopping the effects matters when the scene is left during the flight, before the sequence has
// silenced the magic sound.
void StoryExtScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->stopBackGroundMusic();
    audio->stopAllEffect();
    StudioLayer::onExit();
}

// The empty layout has no buttons; a "btn_next" added to it would do nothing either.
void StoryExtScene::onButtonClick(Ref*, TouchEventType) {}

void StoryExtScene::useMagicWater()
{
    Animation* fill = Animation::create();
    for (int n = 1; n <= 3; ++n) {
        fill->addSpriteFrameWithFile("content/mix/magic_bottle_full_" + std::to_string(n) + ".png");
    }
    fill->setDelayPerUnit(kFillFrameSeconds);
    fill->setRestoreOriginalFrame(false);
    // A repeated call drops the reference to the earlier animation before the pointer is
    // overwritten.
    if (_fillAnimation) _fillAnimation->release();
    _fillAnimation = Animate::create(fill);
    // create returns an autoreleased action; the member needs its own reference to outlast the
    // run.
    _fillAnimation->retain();
    _bottle->runAction(_fillAnimation);
}

void StoryExtScene::playUseMagic()
{
    if (ParticleSystem* powder = ParticleSystemQuad::create("particle/spa_powder.plist")) {
        powder->setName("particle");
        powder->setPosition(Vec2(-20.f, 30.f));
        // As a child of the bottle the powder moves with it and is hidden with it; its position is
        // relative to the bottle.
        _bottle->addChild(powder);
    }
    const float w = _visibleSize.width, h = _visibleSize.height;
    // The curve's frame: from (w/4, h/3), w/2 wide and 2h/3 high.
    const Rect frame(w / 4.f, h / 3.f, w / 2.f, h * 2.f / 3.f);
    // BezierTo takes absolute points. On a 960 x 640 screen the control points are (1440, 533) and
    // (-480, 320), far outside to the right and left, so the path swings both ways before it ends
    // at (720, 213).
    BezierConfig curve;
    curve.controlPoint1 = Vec2(2.f * frame.getMaxX(), frame.getMaxY() - frame.size.height / 4.f);
    curve.controlPoint2 = Vec2(-2.f * frame.getMinX(), frame.getMinY() + frame.size.height / 4.f);
    curve.endPosition = Vec2(1.5f * frame.size.width, frame.size.height / 2.f);
    QKAudioUtil::getInstance()->playEffect("sounds/tools/magic.mp3", true);
    // The steps add up: 6 s of curve, 2 s of exit and a 0.5 s pause bring the picture change at
    // 8.5 s; 3 s more for the voice make 11.5 s.
    _bottle->runAction(Sequence::create(BezierTo::create(kFlightSeconds, curve),
                                        MoveTo::create(kExitSeconds, Vec2(w + 300.f, 0.f)),
                                        DelayTime::create(kPauseSeconds), CallFunc::create([this] {
                                            QKAudioUtil* audio = QKAudioUtil::getInstance();
                                            // Must come before the praise is played, or it would
                                            // cut that voice as well.
                                            audio->stopAllEffect();
                                            _bottle->setVisible(false);
                                            audio->playEffect("sounds/make/awesome.mp3");
                                            setBackground("content/story/6.png");
                                        }),
                                        DelayTime::create(kPraiseSeconds),
                                        CallFunc::create([] { GameController::getInstance()->enterSpaScene(false); }),
                                        nullptr));
}
