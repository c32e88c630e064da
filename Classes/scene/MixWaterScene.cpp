/*
 * Builds the mix screen and its way out; the pours then run on the state prepared here. Three
 * different bottle numbers are drawn from 1 to 9: _targets keeps their order, matching
 * _targetViews index for index, and _poured keeps whether each is done. The setup order counts,
 * because the jar and target views found by initUI are used by the steps after it. A layout
 * without jar, targets or bar makes create() return null, while missing effects, hint or pour
 * animation leave null members that users must test.
 */
#include "scene/MixWaterScene.h"

#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "hostbridge/AdsManager.h"
#include "myComponent/FindPosSprite.h"
#include "scene/StoryExtScene.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <new>

using namespace engine;

namespace {
const char* kTag = "MixWaterScene";
const char* kLayout = "studio/hairmake.csb";
const char* kBarLayout = "studio/make_3.csb";
const char* kHandFile = "animation/hand_motion2/hand_motion.ExportJson";
constexpr float kFadeSeconds = 0.5f;

// Gives a particle system that waits invisible until a step restarts and shows it, or null when
// the file can't be loaded, so callers test the result.
ParticleSystem* hiddenParticle(const std::string& file)
{
    ParticleSystem* particle = ParticleSystemQuad::create("particle/mix/" + file);
    if (particle) particle->setVisible(false);
    return particle;
}

// Measured from the node's own lower left corner, so the result doesn't depend on its anchor
// point.
Vec2 worldCentre(Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}
} // namespace

bool MixWaterScene::s_noticing = false;

Scene* MixWaterScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer can't be built the scene is still returned, just empty, so callers don't get
    // null for that reason.
    if (MixWaterScene* layer = MixWaterScene::create()) scene->addChild(layer);
    return scene;
}

MixWaterScene* MixWaterScene::create()
{
    auto* layer = new (std::nothrow) MixWaterScene();
    // Only a layer that passed init goes to the autorelease pool; a failed one is deleted at once,
    // so the destructor must cope with members that were never set.
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MixWaterScene::~MixWaterScene()
{
    // Pairs with the retain in initUI.
    if (_mixTimeline) _mixTimeline->release();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kHandFile);
}

// Draws without putting back, so no number repeats. From 1 to 9, index 3 takes 4 and leaves 1, 2,
// 3, 5 to 9 for the next draw. Asking for more than the range holds gives the whole range: 1 to 3
// with a count of 5 adds three numbers. Results are appended; the list is not emptied first.
void MixWaterScene::randomNotRepeat(int min, int max, int count, std::vector<int>& list)
{
    ENGINE_ASSERT(max >= min, "最小值大于最大值错误");
    if (max < min) return;
    Random::seed(static_cast<uint64_t>(UtilSet::currentTimeMillis()));
    std::vector<int> pool;
    for (int n = min; n <= max; ++n) pool.push_back(n);
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const int at = Random::nextInt(0, static_cast<int>(pool.size()) - 1);
        list.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
}

bool MixWaterScene::init()
{
    // The base's answer is not enough: a layout without the jar, targets or bar is no game.
    MixLayer::initWithCSBFile(kLayout);
    if (!_rootNode) {
        LOGE(kTag, "MixWaterScene: the layout %s is missing; no mix screen", kLayout);
        return false;
    }
    setName("MixWaterScene");
    setBackground("bg/mix_bg.jpg");
    if (!initUI()) return false;
    initTool();
    initTargetBottle();
    initBottleAnimation();
    initParticle();
    // Comes last, so world positions taken by the steps above date from before this shift. A step
    // added after it may read different ones.
    setPosition(getPosition() + Vec2(0.f, 100.f));
    return true;
}

bool MixWaterScene::initUI()
{
    _jar = findViewByName<ui::ImageView*>(_rootNode, "modulation_jar");
    // These are node names in the layout, not the bottles shown: initTargetBottle puts the drawn
    // pictures on them. Their order here fixes which view belongs to which entry of _targets.
    for (const char* name : {"magic_bottle1", "magic_bottle4", "magic_bottle9"}) {
        if (auto* view = findViewByName<ui::ImageView*>(_rootNode, name)) _targetViews.push_back(view);
    }
    if (!_jar || _targetViews.size() != 3) {
        LOGE(kTag, "MixWaterScene: %s lacks \"modulation_jar\" or one of \"magic_bottle1/4/9\"; no mix screen", kLayout);
        return false;
    }
    Node* barLayout = CSLoader::createNode(kBarLayout);
    _progressBar = barLayout ? findViewByName<ui::LoadingBar*>(barLayout, "progress_sroll") : nullptr;
    if (!_progressBar) {
        LOGE(kTag, "MixWaterScene: %s or its \"progress_sroll\" is missing; no mix screen", kBarLayout);
        return false;
    }

    _jarRect = _jar->getBoundingBox();
    // Only the size is kept from the bounding box, since toolMove needs an area in world space. A
    // jar at world (300, 200) sized 200 by 150 catches x from 300 to 500 and y from 250 to 400.
    _jarRect.origin = _jar->getParent()->convertToWorldSpace(_jar->getPosition()) + Vec2(0.f, 50.f);
    // The jar's front is a separate picture at 101, over the pour animation at 100, so a pouring
    // bottle passes behind it.
    if (Sprite* front = Sprite::create("content/mix/modulation2_jar.png")) {
        front->setPosition(worldCentre(_jar));
        addToUILayer(front, 101);
    }

    // The size has to be set before doLayout, which places the children according to it.
    barLayout->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(barLayout);
    addToUILayer(barLayout, 100);
    barLayout->setPosition(barLayout->getPosition() - Vec2(0.f, 280.f));
    if ((_mixTimeline = CSLoader::createTimeline(kBarLayout))) {
        // The member is used beyond this call, so it holds its own reference instead of relying on
        // the node that runs the timeline. It waits at frame 0.
        _mixTimeline->retain();
        barLayout->runAction(_mixTimeline);
        _mixTimeline->gotoFrameAndPause(0);
    }
    _progressBar->setPercent(0.f);
    if (ParticleSystem* glow = ParticleSystemQuad::create("particle/progress_bar_in.plist")) {
        const Size bar = _progressBar->getContentSize();
        // Puts the glow at the end of the filled part: at 50 percent of a 400 wide bar that is x
        // 200, and at the starting 0 percent it is the left edge.
        glow->setPosition(Vec2(_progressBar->getPercent() / 100.f * bar.width, bar.height / 2.f));
        glow->setVisible(false);
        _progressBar->addChild(glow, 0, 10);
    }

    // Claims and swallows each touch that gets as far as this layer, so nothing beneath the screen
    // reacts. Listeners on nodes drawn above it get their turn first.
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    if (ui::Button* skip = ui::Button::create("studio/studio_ui/public/btn_next.png")) {
        skip->setName("btn_skip");
        skip->setAnchorPoint(Vec2(0.5f, 0.5f));
        QKVisibleRect::setPosition(skip, Vec2(20.f, 120.f), kBorderRight, kBorderTop);
        skip->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
        addToUILayer(skip, 100);
    }

    const Size visible = Director::getInstance()->getVisibleSize();
    // The armature data must be registered before the armature can be created by name. A failure
    // costs only the hint, so the screen goes on without it.
    if (ArmatureDataManager::getInstance()->addArmatureFileInfo(kHandFile)) {
        if ((_handHint = Armature::create("hand_motion"))) {
            _handHint->setPosition(Vec2(visible.width / 2.f, visible.height / 3.f));
            _handHint->getAnimation()->play("Animation1", -1, 1);
            addToUILayer(_handHint, 200);
        }
    } else {
        LOGW(kTag, "MixWaterScene: the hand hint %s is missing; no hint is shown", kHandFile);
    }
    return true;
}

// The manager is a singleton and may still hold tools and callbacks from another screen, so both
// are cleared before this screen registers its content layer and loads its own bottles.
void MixWaterScene::initTool()
{
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    loadTools(getMixRootPath() + "/tool/mixDrink.csv");

    // The wand and the empty bottle are made up front but parked 1000 units off centre and
    // disabled, so they can't be dragged during the pours.
    if ((_wand = FindPosSprite::create(getMixRootPath() + "/tool/wand.png"))) {
        QKVisibleRect::setPosition(_wand, Vec2(1000.f, 200.f), kBorderCenter, kBorderCenter);
        _wand->setRotation(-45.f);
        _wand->setEnable(false);
        _wand->setMoveCallback([this](Ref*) { magicStickMoveCall(); });
        _wand->setEndCallback([this](Ref*) { magicStickEndCall(); });
        addToUILayer(_wand, 101);
    }
    if ((_emptyBottle = FindPosSprite::create("content/mix/magic_bottle_empty.png"))) {
        QKVisibleRect::setPosition(_emptyBottle, Vec2(1000.f, 210.f), kBorderCenter, kBorderCenter);
        _emptyBottle->setEnable(false);
        addToUILayer(_emptyBottle, 101);
    }
}

void MixWaterScene::initTargetBottle()
{
    randomNotRepeat(1, 9, 3, _targets);
    // Each target needs its 0 entry from the start: toolMove checks it, and the end check counts
    // entries, so a missing one would let the mix finish early.
    for (int number : _targets) _poured[number] = 0;
    for (size_t i = 0; i < _targetViews.size() && i < _targets.size(); ++i) {
        ui::ImageView* view = _targetViews[i];
        view->loadTexture(getMixRootPath() + "/magic_bottle" + std::to_string(_targets[i]) + ".png");
        // The layout's scale is read before it is zeroed, because the pop-in has to end there. The
        // views appear after 0.3, 0.6 and 0.9 s, each with its sound.
        const float scale = view->getScale();
        view->setScale(0.f);
        view->runAction(Sequence::create(
            DelayTime::create(static_cast<float>(i) * 0.3f + 0.3f),
            CallFunc::create([] { QKAudioUtil::getInstance()->playEffect("sounds/tools/Magic_zing.mp3"); }),
            EaseBackOut::create(ScaleTo::create(0.3f, scale)), nullptr));
    }
}

// A missing skeleton is not fatal: toolIsUsing then goes straight to the completion step, so the
// mix can still be finished.
void MixWaterScene::initBottleAnimation()
{
    _pourAnimation =
        SkeletonAnimation::createWithJsonFile("animation/mix/magic_water.json", "animation/mix/magic_water.atlas", 0.7f);
    if (!_pourAnimation) {
        LOGE(kTag, "MixWaterScene: the pour animation animation/mix/magic_water.json is missing; pours show no animation");
        return;
    }
    _pourAnimation->setPosition(Vec2(400.f, 330.f));
    _pourAnimation->setVisible(false);
    // The listener passes on the track number, which bottleAniCompleteCall needs to tell the pour
    // from the standby.
    _pourAnimation->setCompleteListener([this](int track, int loops) { bottleAniCompleteCall(track, loops); });
    addToUILayer(_pourAnimation, 100);
}

void MixWaterScene::initParticle()
{
    if ((_smoke = hiddenParticle("mw_smoke.plist"))) {
        const Size jar = _jar->getContentSize();
        // The smoke is a child of the jar, so its place is in the jar's own space: for a 200 by
        // 300 jar it is (100, 240).
        _smoke->setPosition(Vec2(jar.width * 0.5f, jar.height * 0.8f));
        _jar->addChild(_smoke);
    }
    if ((_fire = hiddenParticle("mw_fire.plist"))) {
        _fire->setPosition(Vec2(320.f, 40.f));
        addToUILayer(_fire, 101);
    }
    if ((_itemDisplay = hiddenParticle("mw_itemdisplay.plist"))) {
        // Only a starting place; toolIsExit moves the effect to the bottle just poured before
        // showing it.
        _itemDisplay->setPosition(worldCentre(_targetViews[0]));
        addToUILayer(_itemDisplay, 101);
    }
    if ((_spread = hiddenParticle("mw_spread.plist"))) {
        _spread->setPosition(worldCentre(_jar) + Vec2(0.f, 100.f));
        addToUILayer(_spread, 101);
    }
    // The sparkle lives on the empty bottle. Without that bottle the effect is never created and
    // the member stays null.
    if (_emptyBottle && (_sparkleWater = hiddenParticle("mw_sparklewater.plist"))) {
        const Size bottle = _emptyBottle->getContentSize();
        _sparkleWater->setPosition(Vec2(bottle.width / 2.f, bottle.height / 2.f));
        _emptyBottle->addChild(_sparkleWater);
    }
}

void MixWaterScene::onEnter()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("sounds/bg/story 1 and 3,spa.mp3");
    audio->playEffect("sounds/guide/spa guide.mp3");
    MixLayer::onEnter();
    AdsManager::getInstance()->showAds(kTypeBannerAds);
}

void MixWaterScene::onExit()
{
    // Music isn't part of the node tree and would play on after the screen is gone.
    QKAudioUtil::getInstance()->stopBackGroundMusic();
    stopStirSound();
    // The hint's guard is cleared by a delayed action that dies with the screen.
    s_noticing = false;
    MixLayer::onExit();
}

// Acts on release only. The click sound plays for any node wired to this handler, and the name
// then decides what happens.
void MixWaterScene::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    QKAudioUtil::getInstance()->playEffect("sounds/ui/button_common2.mp3");
    if (node->getName() == "btn_skip") leaveToInterlude();
}

// The fade takes 0.5 s, during which a second tap could start another replacement; _leaving is set
// first and never reset here, so only one goes through. It also makes toolMove ignore bottles from
// then on.
void MixWaterScene::leaveToInterlude()
{
    if (_leaving) return;
    _leaving = true;
    Scene* next = StoryExtScene::scene();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, next, Color3B::WHITE));
}
