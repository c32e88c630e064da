/*
 * Runs the wardrobe screen around one table that slides in and out on the layout's timeline. A tap
 * on a category box loads that category's items while the grid is hidden, slides the table out,
 * swaps the list for the grid and slides it back in; the return button does the reverse. Slides go
 * through playOnce, and taps on the table are dropped while one is running. The layout has to be
 * loaded first, since the views and the timeline come from it, and views that were not found stay
 * null and are tested before use.
 */
#include "scene/DressUpScene.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "component/gridview/GridView.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "myComponent/IapRewardAdapter.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <new>

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::ImageView;
using engine::ui::ScrollView;

namespace {
const char* kTag = "DressUpScene";
const char* kMusic = "sounds/bg/dress up, firework.mp3";
const char* kGuideVoice = "sounds/guide/dress up guide.mp3";
const char* kNextButtonImage = "studio/studio_ui/public/btn_next.png";
const char* kSlideSound = "sounds/tools/slide_in_2.mp3";
// The order matches _panelButtons: buttonControl pairs the two by index.
const std::array<const char*, 3> kPanelButtonNames = {"btn_down", "btn_up", "return"};
constexpr float kChangeDelay = 0.9f;
constexpr float kListScrollSeconds = 1.f;
// A little longer than kChangeDelay, 1 s against 0.9 s, so the screen stays locked until the swap
// has run.
constexpr float kCategoryLockSeconds = 1.f;
constexpr float kInterstitialDelay = 0.5f;

void playSound(const char* path) { QKAudioUtil::getInstance()->playEffect(path, false); }
} // namespace

const std::array<const char*, 8> DressUpScene::kCategories = {"hair",  "jacket",   "pants",    "dress",
                                                              "shoes", "necklace", "headwear", "earrings"};

Scene* DressUpScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer cannot be made the caller still gets a scene, only an empty one.
    if (DressUpScene* layer = DressUpScene::create()) scene->addChild(layer);
    return scene;
}

DressUpScene* DressUpScene::create()
{
    auto* layer = new (std::nothrow) DressUpScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DressUpScene::~DressUpScene()
{
    // These releases pair with the retains taken when the objects were made; the pointers are null
    // if that never happened.
    if (_itemAdapter) _itemAdapter->release();
    if (_thumbnailTimeline) _thumbnailTimeline->release();
    if (_scoreTexture) _scoreTexture->release();
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool DressUpScene::init()
{
    // The searches below go through _rootNode, so the layout comes first; if it fails, create
    // returns null.
    if (!DressLayer::initWithCSBFile(kLayout)) return false;
    setName("DressUpScene");
    setBackground("content/bg/dress_bg.jpg");
    _categoryList = findViewByName<ScrollView*>(_rootNode, "dress_ScrollView");
    if (!_categoryList) LOGE(kTag, "DressUpScene: %s has no scroll view dress_ScrollView", kLayout);

    _buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    for (size_t i = 0; i < kPanelButtonNames.size(); ++i) {
        // A missing panel button is not logged; its entry stays null and buttonControl skips it.
        _panelButtons[i] = findViewByName<Button*>(_rootNode, kPanelButtonNames[i]);
    }
    for (size_t i = 0; i < kCategories.size(); ++i) {
        _categoryBoxes[i] = findViewByName<CheckBox*>(_rootNode, kCategories[i]);
        if (!_categoryBoxes[i]) LOGE(kTag, "DressUpScene: %s has no check box %s", kLayout, kCategories[i]);
    }
    if (_buttonBar) addToUILayer(_buttonBar, 100);

    if (Button* next = Button::create(kNextButtonImage)) {
        next->setAnchorPoint(Vec2(0.5f, 0.5f));
        // onButtonClick tells buttons apart by name alone, so this has to match the string tested
        // there.
        next->setName("btn_next");
        next->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
        QKVisibleRect::setPosition(next, 10.f, 120.f, kBorderRight, kBorderTop);
        addToUILayer(next, 100);
    } else {
        LOGE(kTag, "DressUpScene: next button picture %s could not be loaded", kNextButtonImage);
    }

    initEffectVoicePath();
    GameData::getInstance()->setInModeule();
    SceneController::getInstance()->setCurrentModule(kModuleDressUp);
    return true;
}

void DressUpScene::initEffectVoicePath()
{
    // Two lines appear twice: they are heard twice as often.
    _voiceLines = {"sounds/make/fantastic.mp3", "sounds/make/cool.mp3",     "sounds/make/Great_choice.mp3",
                   "sounds/make/Adorable.mp3",  "sounds/make/awesome.mp3",  "sounds/make/Great_choice.mp3",
                   "sounds/make/Adorable.mp3"};
}

void DressUpScene::onEnter()
{
    DressLayer::onEnter();
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // Forgetting the name restarts the track even when it already plays.
    audio->setBgMusicName("");
    audio->playBackGroundMusic(kMusic);
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    // Stands until the first slide-in reaches its last frame and swaps in btn_down.
    buttonControl("btn_up");
    if (_buttonBar) _buttonBar->playEnterAction();
    enterCheck();
}

void DressUpScene::enterCheck()
{
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  [] {}, getUILayer());
    }
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    if (SceneController::getInstance()->getPreModule() == kModuleMap) {
        // The wait is an action of this layer, so the ad is not requested if the layer is
        // destroyed within that half second.
        runAction(Sequence::create(DelayTime::create(kInterstitialDelay), CallFunc::create([] {
                                       AdsManager::getInstance()->showAds(kTypeInterstitialAds);
                                   }),
                                   nullptr));
    }
}

void DressUpScene::onEnterTransitionDidFinish()
{
    DressLayer::onEnterTransitionDidFinish();
    // The guide voice and the opening slide belong to the first entry only; coming back to the
    // same screen object skips them.
    if (!_firstEntry) return;
    _firstEntry = false;
    playSound(kGuideVoice);
    playOnce("in", [this] {
        buttonControl("btn_down");
        if (_categoryList) _categoryList->scrollToTop(kListScrollSeconds, true);
    });
    // Jumps to the bottom at once, while the table is still sliding in, so that the scroll to the
    // top at the end of the slide has a distance to travel.
    if (_categoryList) _categoryList->scrollToBottom(0.f, false);
}

void DressUpScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // The audio player is shared, so music and effects would go on after this screen unless they
    // are stopped here.
    audio->stopBackGroundMusic();
    audio->stopAllEffect();
    DressLayer::onExit();
}

// A missing timeline counts as not playing, so taps are still accepted.
bool DressUpScene::timelinePlaying() const { return _actionTimeline && _actionTimeline->isPlaying(); }

// Starts the span first and then hangs a one-shot handler on its last frame. Without a timeline
// nothing happens at all, and `then` is not called either.
void DressUpScene::playOnce(const std::string& name, std::function<void()> then)
{
    if (!_actionTimeline) return;
    _actionTimeline->play(name, false);
    if (!then) return;
    ActionTimeline* timeline = _actionTimeline;
    _actionTimeline->setLastFrameCallFunc([timeline, then] {
        // Removing the handler destroys this closure: run the copy.
        std::function<void()> run = then;
        // Cleared before the callback runs: if the callback calls playOnce again, the handler it
        // sets must not be wiped afterwards.
        timeline->clearLastFrameCallFunc();
        run();
    });
}

void DressUpScene::onButtonClick(Ref* sender, TouchEventType type)
{
    // One tap sends several touch events; acting on the last one alone makes it count once.
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    // Tested before the timeline check, so the player can leave even while the table is sliding.
    if (name == "btn_next") {
        playSound("sounds/ui/Notification_blip.mp3");
        GameController::getInstance()->enterNailPresetScene();
        return;
    }
    if (timelinePlaying()) return;
    LOGD(kTag, "-------LOG Button Name:%s", name.c_str());
    playSound(kSlideSound);
    playSound("sounds/ui/button_shop_close.mp3");
    if (name == "btn_down") {
        // The button changes at the end of the slide, so it keeps showing the old direction until
        // the table has arrived.
        playOnce("out", [this] { buttonControl("btn_up"); });
    } else if (name == "btn_up") {
        playOnce("in", [this] { buttonControl("btn_down"); });
    } else if (name == "return") {
        // Button and grid change between the two slides, while the table is out of the way, and
        // the category list is back when it slides in.
        playChangeAction([this] {
            buttonControl("btn_down");
            hideGrid();
        });
    }
}

void DressUpScene::onCheckBoxClick(Ref* sender, CheckBoxEventType)
{
    auto* box = dynamic_cast<Node*>(sender);
    if (!box || timelinePlaying()) return;
    // An unselecting event opens the category all the same.
    const std::string category = box->getName();
    // The new items are loaded and the grid hidden before the slide starts; showGrid then reveals
    // them in the middle of it. In time: at 0 s the table leaves, at 0.9 s the grid appears and
    // the table returns, at 1 s the screen unlocks.
    changeGridData(category);
    playChangeAction([this] {
        buttonControl("return");
        showGrid();
    });
    UtilSet* util = UtilSet::getInstance();
    util->lockScreen();
    // A tap on the box already selected has just cleared it; this selects it again and clears the
    // others.
    checkBoxControl(category);
    // The lambda captures nothing of the screen, so the unlock needs no living DressUpScene.
    util->delayInvoked(kCategoryLockSeconds, [](float) {
        playSound(kSlideSound);
        UtilSet::getInstance()->unlockScreen();
    });
}

void DressUpScene::playChangeAction(std::function<void()> action)
{
    // This slide gets no handler: the rest hangs on the fixed delay, so the action runs even when
    // there is no timeline.
    playOnce("out");
    runAction(Sequence::create(DelayTime::create(kChangeDelay), CallFunc::create([this, action] {
                                   if (action) action();
                                   if (_categoryList) _categoryList->scrollToTop(kListScrollSeconds, true);
                                   playOnce("in");
                               }),
                               nullptr));
}

void DressUpScene::buttonControl(const std::string& name)
{
    for (size_t i = 0; i < _panelButtons.size(); ++i) {
        // A name that is not in the table hides all three buttons.
        if (_panelButtons[i]) _panelButtons[i]->setVisible(name == kPanelButtonNames[i]);
    }
}

void DressUpScene::checkBoxControl(const std::string& name)
{
    for (size_t i = 0; i < _categoryBoxes.size(); ++i) {
        if (_categoryBoxes[i]) _categoryBoxes[i]->setSelected(name == kCategories[i]);
    }
}

void DressUpScene::initGridAndAdapter()
{
    // A second call keeps the existing grid and adapter.
    if (_grid) return;
    _gridPanel = findViewByName<ImageView*>(_rootNode, "dress_pop");
    if (!_gridPanel) {
        LOGE(kTag, "DressUpScene: %s has no grid panel dress_pop; the items cannot be shown", kLayout);
        return;
    }
    const Size panel = _gridPanel->getContentSize();
    // The grid is 50 shorter than its panel and sits 20 right of the panel's centre: a 400 by 600
    // panel gives a grid 550 high, centred at (220, 300).
    _grid = GridView::create(Size(panel.width, panel.height - 50.f));
    if (!_grid) return;
    _grid->setAnchorPoint(Vec2(0.5f, 0.5f));
    _grid->setPosition(Vec2(panel.width / 2.f + 20.f, panel.height / 2.f));
    _grid->setTag(kGridTag);
    _gridPanel->addChild(_grid);
    _grid->setDirection(GridView::VERTICAL, 1);
    _grid->setVSpace(10.f);
    _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    _itemAdapter = IapRewardAdapter::createR(_grid, "content/border.png");
    // Keeps the adapter alive for as long as the screen; the destructor gives this reference back.
    if (_itemAdapter) _itemAdapter->retain();
}

void DressUpScene::changeGridData(const std::string& category)
{
    if (_grid) _grid->refresh();
    if (!_itemAdapter) {
        ENGINE_ASSERT(false, "数据适配器未初始化");
        return;
    }
    IconList icons = getIconData(category);
    if (icons.empty()) {
        // showGrid and itemClick both test this flag, so an empty category neither reveals the
        // grid nor dresses the model.
        _hasGridData = false;
        LOGD(kTag, "----------NO GRID DATA------");
        return;
    }
    _hasGridData = true;
    _itemAdapter->setData(icons, category);
    _itemAdapter->defaultChoose();
    // The grid is known to exist here, because the adapter is made only after it. Hiding it
    // matters: showGrid scrolls and swaps out the list only when it finds the grid invisible.
    _grid->setVisible(false);
}

void DressUpScene::showGrid()
{
    if (!_hasGridData || !_grid) return;
    if (!_grid->isVisible()) {
        _grid->setVisible(true);
        // The instant jump to the end gives the half-second scroll back to the start something to
        // show.
        _grid->scrollToRightAndBottom(0.f, true);
        _grid->scrollToLeftAndTop(0.5f, true);
        if (_categoryList) _categoryList->setVisible(false);
    }
    if (_buttonBar && _buttonBar->isSettingOpen()) _buttonBar->closeSetting();
}

void DressUpScene::hideGrid()
{
    // Does nothing when the grid is already hidden, so the list's visibility is changed only
    // together with the grid's.
    if (!_grid || !_grid->isVisible()) return;
    _grid->setVisible(false);
    if (_categoryList) _categoryList->setVisible(true);
}
