/*
 * Builds the scrolling town map and runs its intro and its automatic creep. init makes the strip
 * first, because the places and furniture are added to its container, then starts the scroll
 * timer. That timer ticks from then on, and schedulerScrollCall moves the strip only when the
 * intro, a touch or a pause does not hold it. The static _isFirst and _vScrollOffset outlive the
 * scene: they decide whether the intro runs and where a rebuilt map starts.
 */
#include "scene/MapScene.h"

#include "commonlayer/NodeKit.h"
#include "commonlayer/UIButtonLayer.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/SceneController.h"
#include "myComponent/CycleScrollView.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "MapScene";
const char* kHandFile = "animation/map/hand_motion/hand_motion.ExportJson";
// Shared by schedule and unschedule, so onExit stops exactly the timer that openSchedulerScroll
// started.
const char* kScrollKey = "map_auto_scroll";

GameController* flow() { return GameController::getInstance(); }
} // namespace

bool MapScene::_isFirst = true;
Vec2 MapScene::_vScrollOffset = Vec2::ZERO;

const std::vector<_ModelInfo>& MapScene::modelInfos()
{
    // Built once, on the first call. The lambdas fetch the controller when they run, not when the
    // table is made. A row's index becomes its skeleton's node name, so reordering rows renames
    // the places.
    static const std::vector<_ModelInfo> infos = {
        {Vec2(350.f, 286.f), Vec2(-91.34f, 0.f), 1, 1.f, false, "spa/skeleton",
         "parlor2.0_noncore_reception_characterchoosing", "spa.mp3", [] { flow()->enterSpaScene(true); }},
        {Vec2(970.f, -200.f), Vec2(-1686.63f, 0.f), 1, 1.f, false, "makeUp/skeleton", "parlor2.0_noncore_hairsalon",
         "makeup.mp3", [] { flow()->enterMakeUpScene(true); }},
        {Vec2(1550.f, 206.f), Vec2(-1899.76f, 0.f), 1, 1.f, false, "dress/skeleton", "parlor2.0_core_makeup",
         "dress up.mp3", [] { flow()->enterDressupScene(true); }},
        {Vec2(2170.f, -360.f), Vec2(-889.92f, 0.f), 1, 1.f, false, "nail/skeleton", "parlor2.0_core_dressup",
         "nail salon.mp3", [] { flow()->enterNailPresetScene(); }},
        {Vec2(2850.f, 106.f), Vec2(-2186.8f, 0.f), 1, 1.f, false, "photo/skeleton", "parlor2.0_core_photo",
         "date.mp3", [] { flow()->enterPhotoScene(true); }},
    };
    return infos;
}

Scene* MapScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer cannot be made, the caller still gets a scene, but an empty one.
    if (MapScene* layer = MapScene::create()) scene->addChild(layer);
    return scene;
}

MapScene* MapScene::create()
{
    auto* layer = new (std::nothrow) MapScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MapScene::~MapScene()
{
    for (SkeletonAnimation* place : _places) place->removeFromParent();
    // Undoes the addArmatureFileInfo made in initModels for the pointing hand.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kHandFile);
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool MapScene::init()
{
    if (!StudioLayer::initWithCSBFile("studio/empty.csb")) return false;
    setName("MapScene");
    initScrollView();
    // initScrollView reports failure only by leaving _strip null. Stopping here protects the steps
    // below, which use it unchecked, and makes create return null.
    if (!_strip) return false;
    initModels();
    initParts();
    addEventListener();

    _buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    if (_buttonBar) {
        _buttonBar->setMapBtnVisable(false);
        addToUILayer(_buttonBar, 0);
    }
    HairDataContral::getInstance()->initInMap();
    // Set before the timer starts, so on a first visit the strip stays still from here until
    // runIntro's last call, not just from the moment the intro begins.
    _introRunning = _isFirst;
    // Read after the extra end pictures were added in initScrollView; schedulerScrollCall turns
    // round at this x.
    _endOffset = _strip->getScrollView()->minContainerOffset();
    openSchedulerScroll();
    SceneController::getInstance()->setCurrentModule(kModuleMap);
    return true;
}

void MapScene::initScrollView()
{
    _strip = CycleScrollView::create({"content/bg/map_bg_2.jpg", "content/bg/map_bg_3.jpg"},
                                     CycleScrollView::Direction::HORIZONTAL);
    if (!_strip) {
        LOGE(kTag, "MapScene: the town strip could not be made");
        return;
    }
    _strip->addExtraLeft("content/bg/map_bg_1.jpg");
    _strip->addExtraRight("content/bg/map_bg_4.jpg");
    addToBgLayer(_strip, 0);
    ContainerScrollView* view = _strip->getScrollView();
    // The first build starts at the minimum offset, so that the intro's pan to the maximum crosses
    // the whole strip. Later builds take the saved offset.
    if (_isFirst) _vScrollOffset = view->minContainerOffset();
    view->setContentOffset(_vScrollOffset, false);
}

void MapScene::initModels()
{
    const std::vector<_ModelInfo>& infos = modelInfos();
    for (size_t row = 0; row < infos.size(); ++row) {
        const _ModelInfo& info = infos[row];
        const std::string base = "animation/map/" + info.skeletonName;
        SkeletonAnimation* place = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
        place->setLocalZOrder(info.zOrder);
        place->setName(std::to_string(row));
        place->setPosition(info.position);
        place->setScale(info.scale);
        _strip->addChildToContainer(place);
        place->setAnimation(0, "1", true);
        _places.push_back(place);

        // Only the spa row goes on to get the pointing hand. If the armature is missing, the loop
        // simply moves on to the next place.
        if (info.skeletonName != "spa/skeleton") continue;
        ArmatureDataManager::getInstance()->addArmatureFileInfo(kHandFile);
        _hand = Armature::create("hand_motion");
        if (!_hand) {
            LOGW(kTag, "MapScene: %s has no armature \"hand_motion\"; the spa gets no pointing hand", kHandFile);
            continue;
        }
        _hand->setName("hand_motion");
        _hand->setPosition(Vec2(0.f, 387.12f));
        place->addChild(_hand);
        _hand->getAnimation()->play("1");
        // Stays hidden until the last step of runIntro shows it.
        _hand->setVisible(false);
    }
    GameData::getInstance()->toMapClear();
}

void MapScene::initParts()
{
    struct Part {
        const char* image;
        Vec2 position;
        int z;
    };
    // The places all have z 1, so the desk at 2 is drawn in front of them and the chairs at 0
    // behind.
    const Part parts[] = {{"content/map/desk.png", Vec2(2080.f, 250.f), 2},
                          {"content/map/chair_1.png", Vec2(850.f, 240.f), 0},
                          {"content/map/chair_2.png", Vec2(2080.f, 160.f), 0}};
    for (const Part& part : parts) {
        Sprite* sprite = Sprite::create(part.image);
        if (!sprite) continue; // the sprite logged the missing picture
        sprite->setPosition(part.position);
        sprite->setLocalZOrder(part.z);
        sprite->setVisible(true);
        _strip->addChildToContainer(sprite);
        _decoration = sprite;
    }
}

void MapScene::onEnter()
{
    StudioLayer::onEnter();
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    GameData* data = GameData::getInstance();
    if (data->getFirstInMap()) {
        data->setFirstInMap(false);
        QKAudioUtil::getInstance()->playEffect("sounds/map/character select.mp3");
    }
    AdsManager::getInstance()->showAds(kTypeBannerAds);
}

void MapScene::onEnterTransitionDidFinish()
{
    StudioLayer::onEnterTransitionDidFinish();
    // This flag belongs to the map object, so the bar's enter action plays once per build, while
    // _isFirst below is static and lets the intro run once per process.
    if (_enterActionPending) {
        _enterActionPending = false;
        if (_buttonBar) _buttonBar->playEnterAction();
    }
    if (_isFirst) {
        _isFirst = false;
        runIntro();
    }
}

// Timeline in seconds: the first pan starts at 0.45, the second takes over at 5.5 and arrives at
// 6.5, and at 7.0 the screen is unlocked. The pause set there adds 5 more, so the creep begins at
// about 12. Each key is kept so that cancelIntroCalls can withdraw the call.
void MapScene::runIntro()
{
    NodeKit* kit = NodeKit::getInstance();
    kit->lockScreen();
    _introRunning = true;
    ContainerScrollView* view = _strip->getScrollView();
    _introCalls.push_back(kit->delayInvoked(0.45f, [view] {
        view->setContentOffsetInDuration(view->maxContainerOffset(), kIntroPanLength);
    }));
    // The second pan starts before the first has arrived: the pan is as long as the first.
    _introCalls.push_back(kit->delayInvoked(kIntroPanLength, [view] {
        view->setContentOffsetInDuration(Vec2(-250.f, 0.f), 1.f);
    }));
    _introCalls.push_back(kit->delayInvoked(kIntroPanLength + 1.5f, [this] {
        // All three calls have fired by now, so no key is left to cancel.
        _introCalls.clear();
        NodeKit::getInstance()->unlockScreen();
        _introRunning = false;
        pauseAutoScroll();
        if (_hand) _hand->setVisible(true);
    }));
}

void MapScene::cancelIntroCalls()
{
    for (const std::string& key : _introCalls) NodeKit::getInstance()->cancelDelayInvoked(key);
    _introCalls.clear();
}

void MapScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("");
    audio->stopBackGroundMusic();
    unschedule(kScrollKey);
    cancelIntroCalls();
    StudioLayer::onExit();
}

bool MapScene::onBackKeyDown() { return true; }

void MapScene::openSchedulerScroll()
{
    // A step of 2 units every 0.02 s is nominally 100 units a second.
    schedule([this](float dt) { schedulerScrollCall(dt); }, kScrollInterval, kScrollKey);
}

void MapScene::pauseAutoScroll()
{
    // Only the flag changes: the timer keeps ticking and schedulerScrollCall returns early until
    // the action sets it back.
    _autoScrollEnabled = false;
    runAction(Sequence::create(DelayTime::create(kEndPause), CallFunc::create([this] { _autoScrollEnabled = true; }),
                               nullptr));
}

// The offset runs between 0 and _endOffset.x, which is negative, and each tick moves it one step.
// The 3-unit window at either end is wider than the 2-unit step, so a step cannot jump over it.
void MapScene::schedulerScrollCall(float)
{
    if (_introRunning || !_notTouching || !_autoScrollEnabled) return;
    ContainerScrollView* view = _strip->getScrollView();
    float x = view->getContentOffset().x;
    const float endX = _endOffset.x;
    // Pulled past an end by the player: the bounce brings it back first.
    if (x > 3.f || x < endX - 3.f) return;
    // Snaps to 0, turns round and pauses, yet still takes this tick's step. From -1 the strip goes
    // to 1, the next tick snaps it to 0 and leaves it at -2, outside the window, so the creep
    // resumes from there after 5 s without pausing again.
    if (x >= 0.f && x <= 3.f) {
        _scrollTowardsEnd = true;
        x = 0.f;
        pauseAutoScroll();
    } else if (x >= endX - 3.f && x <= endX) {
        _scrollTowardsEnd = false;
        x = endX;
    }
    x += _scrollTowardsEnd ? -kScrollStep : kScrollStep;
    view->setContentOffset(Vec2(x, view->getContentOffset().y), false);
}
