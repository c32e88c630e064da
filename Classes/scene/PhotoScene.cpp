/*
 * Runs the date photo screen from creation to exit. init builds the layout, the heroine with her
 * makeup and hair, the photo panel, the button bar and the man; onEnter then starts the music, and
 * enterCheck deals with the rating prompt and the ads before it starts the story. Button and check
 * box events are told apart by node name and lead to the permission request, the album, the toggle
 * panel, the particles or the background. The static capture and save guards outlive a single
 * screen, so onExit resets them.
 */
#include "scene/PhotoScene.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/RuntimePermissionManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "PhotoScene";
const char* kLayout = "studio/btn_show.csb";
const char* kModelJson = "animation/dress/skeleton.json";
const char* kModelAtlas = "animation/dress/skeleton.atlas";
const char* kBlank = "content/public_skin.png";
const char* kCommonSound = "sounds/ui/button_common2.mp3";
// The heroine's and the man's grab boxes, in their own node spaces.
const Rect kHeroineBox(-100.f, -150.f, 200.f, 450.f);
// In the man's own space the box spans x 0 to 270 and y 260 to 780, so a touch at (100, 200)
// misses him and one at (100, 300) grabs him.
const Rect kManBox(0.f, 260.f, 270.f, 520.f);
} // namespace

bool PhotoScene::s_capturing = false;
bool PhotoScene::s_saving = false;
int PhotoScene::s_saveNumber = 0;

// The scene is returned even when the layer could not be made; it is then empty, so callers need
// not expect null on that account.
Scene* PhotoScene::scene()
{
    Scene* scene = Scene::create();
    if (PhotoScene* layer = PhotoScene::create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted at once, so the destructor has to cope with members that
// were never set; that is why each pointer starts as null and is tested there. A finished layer is
// autoreleased and must be added to a parent or retained to live on.
PhotoScene* PhotoScene::create()
{
    auto* layer = new (std::nothrow) PhotoScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Gives back each reference this screen retained. The listeners leave the dispatcher before they
// are released; _photo is normally null already, because onExit lets it go.
PhotoScene::~PhotoScene()
{
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (EventListenerTouchOneByOne* listener : {_dragListener, _photoListener}) {
        if (!listener) continue;
        if (events) events->removeEventListener(listener);
        listener->release();
    }
    if (_photo) _photo->release();
    if (_openingTimeline) _openingTimeline->release();
    if (_photoTimeline) _photoTimeline->release();
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

// Only a missing layout makes this fail. The heroine, the man, the button bar and the photo panel
// may each be absent, so code that uses them has to test for null.
bool PhotoScene::init()
{
    if (!StudioLayer::initWithCSBFile(kLayout) || !_rootNode) {
        LOGE(kTag, "PhotoScene: the layout %s is missing; no photo screen", kLayout);
        return false;
    }
    setName("PhotoScene");
    setBackground("content/bg/show_bg_1.jpg");
    initModel();
    initPhotoShowWidget();

    _buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    if (_buttonBar) addToUILayer(_buttonBar, 100);

    _particles.clear();
    // Six paths, as many as kParticleCount; the two must change together, since onCheckBoxClick
    // lets numbers up to that count through.
    _particlePaths = {"particle/photo_star1.plist",  "particle/photo_golden_powder.plist",
                      "particle/photo_heart.plist",  "particle/photo_star_fall.plist",
                      "particle/photo_flower.plist", "particle/photo_silver_powder.plist"};

    const Size visible = Director::getInstance()->getVisibleSize();
    _man = Sprite::create("content/bg/man.png");
    if (_man) {
        // On a visible area of 900 by 600 the man stands at x 600 + 50 = 650 and y 300 + 45 = 345.
        _man->setPosition(Vec2(visible.width * 2.f / 3.f + 50.f, visible.height / 2.f + 45.f));
        _man->setVisible(true);
        addToContentLayer(_man, 50);
    }

    story_initUI();
    GameData::getInstance()->setInModeule();
    SceneController::getInstance()->setCurrentModule(kModulePhoto);
    return true;
}

// When the skeleton cannot be loaded, _model stays null and no drag listener is made, because the
// listener is tied to the model's node.
void PhotoScene::initModel()
{
    _model = SkeletonAnimation::createWithJsonFile(kModelJson, kModelAtlas, 1.f);
    if (!_model) {
        LOGE(kTag, "PhotoScene: the heroine %s could not be loaded; the photo shows the date alone", kModelJson);
        return;
    }
    _model->setName("model");
    QKVisibleRect::setPosition(_model, Vec2(200.f, 540.f), kBorderCenter, kBorderCenter);
    addToContentLayer(_model, 50);

    // The slots are blanked before the GameData calls below dress the figure; blanking them
    // afterwards would wipe whatever those calls had put there.
    for (const char* slot : {"contact_lens", "headwear", "earrings", "necklace", "dress", "jacket", "pants"}) {
        SpineUtils::changeDisplay(_model, slot, kBlank);
    }
    // The painted face is used only if there is a sprite with a texture. It then takes the makeup
    // slot and the separate eyebrow slot is blanked; without it the makeup slot is blanked and the
    // eyebrow slot is left alone.
    auto* face = dynamic_cast<Sprite*>(GameData::getInstance()->getMakeUpSprite());
    if (face && face->getTexture()) {
        SpineUtils::changeDisplay(_model, "makeup", face->getTexture());
        SpineUtils::changeDisplay(_model, "eyebrow1_2", kBlank);
    } else {
        SpineUtils::changeDisplay(_model, "makeup", kBlank);
    }
    GameData::getInstance()->initMakeToDressSpine(_model, "content/makeup");
    GameData::getInstance()->initHairTo(_model);
    initDragListener();
}

// Lets one touch drag one figure. onTouchBegan picks the figure, notes it in _dragHeroine and
// raises it to order 50 over the other's 49; onTouchMoved then follows that choice until the next
// touch. A touch on neither figure is declined and goes on to other listeners.
void PhotoScene::initDragListener()
{
    _dragListener = EventListenerTouchOneByOne::create();
    // Retained so that the pointer is still valid when the destructor removes the listener.
    _dragListener->retain();
    _dragListener->setSwallowTouches(true);
    _dragListener->onTouchBegan = [this](Touch* touch, Event*) {
        // The touch is converted into the figure's own space, so the box travels with her when she
        // is dragged. She is tested first and wins where the two boxes overlap.
        if (_model && kHeroineBox.containsPoint(_model->convertToNodeSpace(touch->getLocation()))) {
            _dragHeroine = true;
            _model->setLocalZOrder(50);
            if (_man) _man->setLocalZOrder(49);
            return true;
        }
        if (_man && _man->isVisible() && kManBox.containsPoint(_man->convertToNodeSpace(touch->getLocation()))) {
            _dragHeroine = false;
            if (_model) _model->setLocalZOrder(49);
            _man->setLocalZOrder(50);
            return true;
        }
        return false;
    };
    // Drags are not bounded: a figure may be pulled off the screen and back.
    _dragListener->onTouchMoved = [this](Touch* touch, Event*) {
        // The figure moves by the touch's delta and is not set to the touch point, so it does not
        // jump under the finger when grabbed away from its origin.
        Node* target = _dragHeroine ? static_cast<Node*>(_model) : (_man && _man->isVisible() ? _man : nullptr);
        if (target) target->setPosition(target->getPosition() + touch->getDelta());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_dragListener, _model);
}

void PhotoScene::onEnter()
{
    if (_buttonBar) _buttonBar->playEnterAction();
    StudioLayer::onEnter();
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("sounds/bg/home,map,show.mp3");
    audio->playEffect("sounds/guide/show guide.mp3");
    enterCheck();
}

// The story starts whether or not the rating prompt is shown. A visit from the map also brings a
// full-screen ad, half a second later.
void PhotoScene::enterCheck()
{
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  [] {}, getUILayer());
    }
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    if (SceneController::getInstance()->getPreModule() == kModuleMap) {
        after(0.5f, [] { AdsManager::getInstance()->showAds(kTypeInterstitialAds); });
    }
    story_StartPlay();
}

// The spoken guide plays after the first transition only; a later return to the same screen object
// skips it.
void PhotoScene::onEnterTransitionDidFinish()
{
    StudioLayer::onEnterTransitionDidFinish();
    if (!_firstTransition) return;
    _firstTransition = false;
    QKAudioUtil::getInstance()->playEffect("sounds/photo/photo_guide.mp3");
}

void PhotoScene::onExit()
{
    // The pointer is nulled after the release so that the destructor does not release the photo a
    // second time.
    if (_photo) {
        _photo->removeFromParent();
        _photo->release();
        _photo = nullptr;
    }
    // A capture or a save cut short by leaving must not keep the camera or the album closed
    // on the next visit, and a late permission answer must not reach a screen that is gone.
    s_capturing = false;
    // The save counter is not reset with the guard: if save 3 is cut short by leaving, the next
    // one is number 4, and a late answer to 3 cannot lift the guard of 4.
    s_saving = false;
    RuntimePermissionManager::getInstance()->onRuntimePermissionResult = nullptr;
    StudioLayer::onExit();
}

// Even a delay of 0 goes through the action queue; onPermissionGrantedResult relies on that to get
// out of the host's callback before it takes the photo.
void PhotoScene::after(float seconds, std::function<void()> fn)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)), nullptr));
}

// The names compared here must match the node names in the layouts letter for letter,
// "btn_canmera" and "btn_downlod" included; a name not listed does nothing.
void PhotoScene::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    if (name == "btn_canmera") {
        RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
        // The host's code is not looked at; a fixed 1 is passed on, which is the code
        // onPermissionGrantedResult accepts.
        permissions->onRuntimePermissionResult = [this](int, bool granted) { onPermissionGrantedResult(1, granted); };
        permissions->requestRuntimePermissions(1, 0x800000);
    } else if (name == "btn_partical" || name == "btn_bg") {
        audio->playEffect(kCommonSound);
        toggleControlPanel();
    } else if (name == "btn_close") {
        closePhotoPanel();
        audio->playEffect(kCommonSound);
    } else if (name == "btn_downlod") {
        audio->playEffect(kCommonSound);
        // There is no photo before the first capture, and none after onExit.
        if (_photo) saveToPhotoAlbum(_photo);
    } else if (name == "btn_next") {
        audio->playEffect(kCommonSound);
        GameController::getInstance()->enterSpaScene(true);
    }
}

// Plays "in" to close the panel and "out" to open it. The screen is locked until the last frame,
// and only there does _togglePanelOpen change, so a second press cannot start from a half-moved
// panel. The missing timeline is checked before the lock, as nothing would lift it otherwise.
void PhotoScene::toggleControlPanel()
{
    if (!_actionTimeline) {
        LOGW(kTag, "PhotoScene: %s has no timeline; the toggle panel stays as it is", kLayout);
        return;
    }
    UtilSet::getInstance()->lockScreen();
    const bool closing = _togglePanelOpen;
    _actionTimeline->play(closing ? "in" : "out", false);
    _actionTimeline->setLastFrameCallFunc([this, closing] {
        _togglePanelOpen = !closing;
        UtilSet::getInstance()->unlockScreen();
        // Clearing may destroy this very lambda, so it has to remain the last statement.
        if (_actionTimeline) _actionTimeline->clearLastFrameCallFunc();
    });
}

// The event type is ignored: ticking and unticking a box take the same path.
void PhotoScene::onCheckBoxClick(Ref* sender, CheckBoxEventType)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || node->getName().empty()) return;
    const std::string& name = node->getName();
    const char last = name.back();
    // Only the digits the screen has a particle or a background for count.
    const int n = (last >= '0' && last <= '9') ? last - '0' : -1;
    if (name.find("btn_partical_") != std::string::npos) {
        if (n < 1 || n > kParticleCount) {
            LOGW(kTag, "PhotoScene: check box \"%s\" names no particle (1 to %d); ignored", name.c_str(), kParticleCount);
            return;
        }
        // The flag drops with the first particle choice, so further choices do not queue the voice
        // again while it is down.
        if (_voiceReady) {
            _voiceReady = false;
            scheduleOnce([this](float dt) { delayPlayEffect(dt); }, 2.f, "PhotoScene.delayPlayEffect");
        }
        playParticleSystem(name, n);
    } else if (name.find("btn_bg_") != std::string::npos) {
        if (n < 1 || n > kBackgroundCount) {
            LOGW(kTag, "PhotoScene: check box \"%s\" names no background (1 to %d); ignored", name.c_str(),
                 kBackgroundCount);
            return;
        }
        QKAudioUtil::getInstance()->playEffect("sounds/photo/bg_change.mp3");
        playBgChange(n);
    }
}
