/*
 * Builds the title screen from a studio layout plus a play button and a more-games button made in
 * code. Taps on named buttons arrive in onButtonClick and are told apart by node name, while the
 * more-games button has its own callback. A mark in GameData links that button to the back key:
 * the tap sets it and the next back press uses it up. _quitPopupShown and _quitPopup together keep
 * a second quit question from opening while one is on screen.
 */
#include "scene/HomeScene.h"

#include "commonlayer/PopupLayer.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/QVTMoreGameButton.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "HomeScene";
const char* kLayout = "studio/home.csb";
const char* kMusic = "sounds/bg/home,map,show.mp3";

// A static inside a function is built on first use, so the address can be set at any point of
// start-up.
std::string& privacyPageURL()
{
    static std::string url;
    return url;
}

void playSound(const char* path) { QKAudioUtil::getInstance()->playEffect(path, false); }
} // namespace

void HomeScene::setPrivacyPageURL(const std::string& url) { privacyPageURL() = url; }
const std::string& HomeScene::getPrivacyPageURL() { return privacyPageURL(); }

Scene* HomeScene::scene()
{
    Scene* scene = Scene::create();
    // If the layer fails to build, the caller still gets a scene, only an empty one.
    if (HomeScene* layer = HomeScene::create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create()
{
    auto* layer = new (std::nothrow) HomeScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HomeScene::~HomeScene()
{
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool HomeScene::init()
{
    // The layout must load first, since the title lookup below searches _rootNode.
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    setName("HomeScene");
    setBackground("content/bg/home.jpg");

    const Size visible = Director::getInstance()->getVisibleSize();
    if (QVTMoreGameButton* more = QVTMoreGameButton::create(false)) {
        // Placed by the size of the bar's home button so it lines up with the bar's corner.
        Size measure;
        // If the picture is missing, measure stays zero and the button lands at the right edge, y
        // 0. With a 100 x 80 picture and a 960 wide view it sits at (860, 120).
        if (Sprite* probe = Sprite::create("studio/studio_ui/public/btn_home.png")) measure = probe->getContentSize();
        more->setPosition(Vec2(visible.width - measure.width, 1.5f * measure.height));
        more->setClickCall([this](QVTMoreGameButton*) { clickedMoreGameButton(); });
        addToUILayer(more, 101);
    }

    if (auto* play = ui::Button::create("studio/studio_ui/home/play.png")) {
        // onButtonClick picks the action by this name, so the two strings must match.
        play->setName("btn_play");
        play->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
        play->setPosition(Vec2(visible.width - 150.f, visible.height / 3.f + 50.f));
        // The first step grows from the button's normal size; after that it swings between 1.1 and
        // 0.9, one full pulse every 1.2 seconds.
        play->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.6f, 1.1f), ScaleTo::create(0.6f, 0.9f), nullptr)));
        addToContentLayer(play, 0);
    }

    if (Node* title = findViewByName<Node*>(_rootNode, "Image_2")) {
        // The two relative moves cancel out, so the title is back at its layout position every 2
        // seconds and doesn't drift.
        title->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.f, Vec2(0.f, -15.f)),
                                                                MoveBy::create(1.f, Vec2(0.f, 15.f)), nullptr)));
    }

    SceneController::getInstance()->setCurrentModule(kModuleHome);
    // A mark left from an earlier visit would make the first back press do nothing.
    GameData::getInstance()->setisClockMoreGame(false);
    return true;
}

void HomeScene::onEnter()
{
    GameData* data = GameData::getInstance();
    if (data->getFirstHome()) data->setFirstHome(false);

    // The wait is an action of this layer, so it goes away with the layer; the advert call itself
    // captures nothing from it.
    runAction(Sequence::create(DelayTime::create(kInterstitialDelay), CallFunc::create([] {
                                   AdsManager::getInstance()->showAds(kTypeInterstitialAds);
                               }),
                               nullptr));
    AdsManager::getInstance()->showAds(kTypeBannerAds);

    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    playSound("sounds/guide/title.mp3");

    StudioLayer::onEnter();

    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    if (_actionTimeline) _actionTimeline->play("in", true);
    // Each entry resets the model id to 0, so a choice from an earlier round doesn't carry over.
    data->setModelId(0);
}

void HomeScene::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }

void HomeScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->setBgMusicName("");
    audio->stopBackGroundMusic();
    StudioLayer::onExit();
}

void HomeScene::onButtonClick(Ref* sender, TouchEventType type)
{
    // Reacting only to the end of a touch makes one press act once. A name not listed below is
    // ignored, so renaming a button in the layout disconnects it.
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "btn_play") {
        playSound("sounds/ui/button_play.mp3");
        GameController::getInstance()->enterStoryScene(false);
    } else if (name == "btn_PrivacyPolicy") {
        openPrivacyPage();
    } else if (name == "btn_02") {
        playSound("sounds/ui/button2.mp3");
        // The rating request waits for the popup's first callback; the tap alone only opens the
        // question.
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  nullptr, nullptr);
    }
}

void HomeScene::openPrivacyPage()
{
    const std::string& url = getPrivacyPageURL();
    if (url.empty()) {
        LOGW(kTag, "HomeScene: no privacy page address is set; the privacy button does nothing");
        return;
    }
    Application* app = Application::getInstance();
    if (!app) {
        LOGW(kTag, "HomeScene: no application to open %s", url.c_str());
        return;
    }
    app->openURL(url);
}

void HomeScene::onCheckBoxClick(Ref*, CheckBoxEventType) {}

void HomeScene::clickedMoreGameButton()
{
    // Marks the trip to the games list, so that the next back press here is swallowed instead of
    // asking whether to quit.
    GameData::getInstance()->setisClockMoreGame(true);
    playSound("sounds/ui/button_common2.mp3");
    QVTInternalLibManager::getInstance()->showMoreGames();
}

// Returns true whether or not a question was shown. After a more-games tap, the first press only
// clears the mark and the second one asks.
bool HomeScene::onBackKeyDown()
{
    GameData* data = GameData::getInstance();
    // A question asked during the fade in went away with the fade's scene, unanswered; the
    // mark must not keep the back key dead for good.
    if (_quitPopupShown && !(_quitPopup && _quitPopup->isRunning())) _quitPopupShown = false;
    if (!_quitPopupShown && !data->getisClockMoreGame()) {
        _quitPopup = PopupLayer::popShow(
            PopupLayer::kTypeQuit,
            [this] {
                // Both answers clear the mark, so a later press can ask again.
                _quitPopupShown = false;
                Director::getInstance()->end();
            },
            [this] { _quitPopupShown = false; });
        // No popup could be made: nothing waits for an answer.
        _quitPopupShown = static_cast<bool>(_quitPopup);
    }
    // Cleared on every press, so one more-games tap blocks at most one question.
    data->setisClockMoreGame(false);
    return true;
}

void HomeScene::initModel()
{
    SkeletonAnimation* model =
        SkeletonAnimation::createWithJsonFile("animation/home/skeleton.json", "animation/home/skeleton.atlas", 1.f);
    if (!model) return;
    model->setName("model");
    model->setScale(0.8f);
    QKVisibleRect::setPosition(model, Vec2(200.f, 0.f), kBorderCenter, kBorderBottom);
    addToContentLayer(model);
    // A plain pointer without a retain here: it is good only as long as the node itself lives. It
    // stays null when the skeleton can't be loaded.
    _model = model;
}

void HomeScene::initBtnPanel()
{
    Node* panel = CSLoader::createNode(kLayout);
    if (!panel) return;
    panel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(panel);
    setClickForBtns(panel, nullptr);
    setClickForCheckBoxs(panel, nullptr);
    // Order 120 puts the panel above the more-games button, which was added at 101.
    addToUILayer(panel, 120);
}
