// The make-up table: its build, entry and exit, and the item panel.
#include "scene/MakeUpScene.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "component/gridview/GridView.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "manage/GameData.h"
#include "module/ToolScreenKit.h"
#include "manage/SceneController.h"
#include "myComponent/IapRewardAdapter.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "MakeUpScene";
// Picture that initModel puts into the accessory slots, so that none of them starts with a picture
// of the skeleton's own.
const char* kBlank = "content/public_skin.png";
} // namespace

// The scene comes back even when the layer cannot be made; it is then empty, so a non-null result
// does not prove that the make-up table is in it.
Scene* MakeUpScene::scene()
{
    Scene* scene = Scene::create();
    if (MakeUpScene* layer = MakeUpScene::create()) scene->addChild(layer);
    return scene;
}

MakeUpScene* MakeUpScene::create()
{
    auto* layer = new (std::nothrow) MakeUpScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MakeUpScene::~MakeUpScene()
{
    // These releases match the retains in initGridAndAdapter and takePhoto. The photo listener is
    // taken off the dispatcher before its reference goes; leaveExtras does the same removal on
    // exit, but keeps the pointer and its reference for this place.
    if (_itemAdapter) _itemAdapter->release();
    if (_photoTexture) _photoTexture->release();
    if (_photoListener) {
        if (getEventDispatcher()) getEventDispatcher()->removeEventListener(_photoListener);
        _photoListener->release();
    }
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool MakeUpScene::init()
{
    if (!MakeUpLayer::initWithCSBFile(kLayout)) return false;
    setName("MakeUpScene");
    setBackground("content/bg/spa_bg.jpg");

    toolscreen::resetToolManager(getContentLayer());
    _pager = loadTools(kToolTable, 200.f, 20.f);
    // The pager is placed at page 6 on purpose: the first onEnterTransitionDidFinish scrolls it
    // from there to page 1, which shows the player the tools in passing.
    toolscreen::placePagerOnTable(_pager, getRootNode(), kStartPage, "MakeUpScene", kLayout);

    _buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    // The bar tells nobody when its settings fold opens; showGrid closes the fold instead.
    if (_buttonBar) addToUILayer(_buttonBar, 100);
    initEffectVoicePath();
    GameData::getInstance()->setInModeule();
    SceneController::getInstance()->setCurrentModule(kModuleMakeUp);
    return true;
}

// On a failed load _model stays null and the screen goes on without the heroine, so code that uses
// _model has to allow for null.
void MakeUpScene::initModel()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _model = SkeletonAnimation::createWithJsonFile("animation/makeup/skeleton.json", "animation/makeup/skeleton.atlas",
                                                   1.f);
    if (!_model) {
        LOGE(kTag, "MakeUpScene: the heroine animation/makeup/skeleton.json does not load");
        return;
    }
    _model->setName("model");
    // Centred across and a third of the way up: a visible area of 900 x 1200 puts her at (450,
    // 400).
    _model->setPosition(Vec2(visible.width / 2.f, visible.height / 3.f));
    addToContentLayer(_model, 0, 0);
    for (const char* slot : {"headwear", "eyeliner", "earrings", "necklace", "eyelash", "contact_lens"}) {
        changeBoneSkin(slot, kBlank);
    }
}

// Appends to the caller's list without clearing it, and does not check the pointer. The 512 x 512
// size set below is that of the sprite saveMakeFace returns, so the two must change together.
void MakeUpScene::initSaveBoneNames(std::vector<std::string>* names)
{
    for (const char* name : {"eyelash_1", "eyeliner_1", "blusher_1", "lip_gross_1", "brow_2", "eye_shadow_1"}) {
        names->push_back(name);
    }
    setMakeUpSizeAndScale(Size(512.f, 512.f), 0.185f);
}

// Builds the panel's grid once; a later call returns at the first line. Without the image view,
// the panel, the grid and the adapter all stay null, which is why the show, hide and scroll
// methods test their pointers.
void MakeUpScene::initGridAndAdapter()
{
    if (_itemGrid) return;
    _gridPanel = findViewByName<ui::ImageView*>(getRootNode(), "make_popup_good");
    if (!_gridPanel) {
        LOGE(kTag, "MakeUpScene: %s has no image view \"make_popup_good\"; no item panel", kLayout);
        return;
    }
    _gridPanel->setAnchorPoint(Vec2(1.f, 0.5f));
    const Size panel = _gridPanel->getContentSize();
    // The grid is 50 shorter than the panel and sits off its centre. For a panel of 200 x 600 it
    // is 200 x 550 with its centre at (130, 290), so it leaves 15 free at the bottom and 35 at the
    // top.
    _itemGrid = GridView::create(Size(panel.width, panel.height - 50.f));
    if (!_itemGrid) return;
    _itemGrid->setAnchorPoint(Vec2(0.5f, 0.5f));
    _itemGrid->setPosition(Vec2(panel.width / 2.f + 30.f, panel.height / 2.f - 10.f));
    _itemGrid->setTag(kGridTag);
    _itemGrid->setName("item_grid");
    _itemGrid->setDirection(GridView::VERTICAL, 1);
    _itemGrid->setVSpace(10.f);
    _itemGrid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    _gridPanel->addChild(_itemGrid);
    // Hidden until showGrid. hideGrid takes this visible flag as its sign that there is something
    // to close.
    _gridPanel->setVisible(false);
    if (!_itemAdapter) {
        _itemAdapter = IapRewardAdapter::createR(_itemGrid, "content/border.png");
        if (_itemAdapter) _itemAdapter->retain();
    }
}

void MakeUpScene::initEffectVoicePath()
{
    // The lists differ in length (G has three lines, the others two), so a pick must go by the
    // list's size. A sound may stand in more than one list, as cool.mp3 does in B and F.
    _voiceLines = {
        {"A", {"sounds/make/Great_choice.mp3", "sounds/make/i_like_the_look.mp3"}},
        {"B", {"sounds/make/cool.mp3", "sounds/make/this_is_perfect_for_me.mp3"}},
        {"C", {"sounds/make/I_love_this_color_palette.mp3", "sounds/make/You_are_reading_my_mind.mp3"}},
        {"D", {"sounds/make/Stunning_color.mp3", "sounds/make/glitters_on_my_eyes.mp3"}},
        {"E", {"sounds/make/make_it_more_dramatic.mp3", "sounds/make/awesome.mp3"}},
        {"F", {"sounds/make/this_is_my_favorite.mp3", "sounds/make/cool.mp3"}},
        {"G", {"sounds/make/fantastic.mp3", "sounds/make/Adorable.mp3", "sounds/make/i_like_the_look.mp3"}},
        {"praise", {"sounds/make/awesome.mp3", "sounds/make/Adorable.mp3"}},
    };
}

const std::vector<std::string>& MakeUpScene::voiceLines(const std::string& list) const
{
    // An unknown name yields this static empty list, so the returned reference stays valid. find
    // is used because operator[] would insert the missing key and cannot be called on a const map.
    static const std::vector<std::string> none;
    auto found = _voiceLines.find(list);
    return found != _voiceLines.end() ? found->second : none;
}

// --- Entry and exit ------------------------------------------------------------------------

void MakeUpScene::onEnter()
{
    MakeUpLayer::onEnter();
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->setBgMusicName("");
    audio->playBackGroundMusic(kMusic);
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    enterCheck();
}

// Called from each onEnter, so the rating check and the banner request are repeated whenever the
// screen is entered again. The interstitial is asked for half a second later, and just when the
// player came from the map.
void MakeUpScene::enterCheck()
{
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(
            PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); }, [] {}, getUILayer());
    }
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    if (SceneController::getInstance()->getPreModule() == kModuleMap) {
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {
                                       AdsManager::getInstance()->showAds(kTypeInterstitialAds);
                                   }),
                                   nullptr));
    }
}

void MakeUpScene::onEnterTransitionDidFinish()
{
    MakeUpLayer::onEnterTransitionDidFinish();
    if (_firstEnter) {
        _firstEnter = false;
        if (_pager) {
            // Locked here and not in the delayed step, so the player cannot drag the pager during
            // the half second before the scroll. The scroll's end callback unlocks it.
            _pager->setTouchLock(true);
            ToolPageControl* pager = _pager;
            runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([pager] {
                                           pager->scrollToPage(1, 1.f, [pager](long) { pager->setTouchLock(false); });
                                       }),
                                       nullptr));
        }
        if (_buttonBar) _buttonBar->playEnterAction();
        if (_actionTimeline) _actionTimeline->play("in", false);
        QKAudioUtil::getInstance()->playEffect("sounds/guide/makeup guide.mp3");
    }
    // Outside the first-entry block: a tool still in use when the player returns gets its click
    // effect again.
    if (_currentTool) replayClick(_currentTool);
}

// The screen's own clean-up runs before the base class exit. leaveExtras drops the permission
// callback, which holds this screen's pointer, and cancelPendingHide stops the timer that would
// otherwise act on a screen already left.
void MakeUpScene::onExit()
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("");
    audio->stopBackGroundMusic();
    audio->stopAllEffect();
    leaveExtras();
    cancelPendingHide();
    MakeUpLayer::onExit();
}

// --- The item panel ------------------------------------------------------------------------

void MakeUpScene::scrollGridBack()
{
    if (_itemGrid) _itemGrid->scrollToLeftAndTop(0.8f, true);
}

void MakeUpScene::cancelPendingHide()
{
    // A non-empty key means that a hide is waiting. It is cleared after the cancel, so calling
    // this again does nothing.
    if (_pendingHide.empty()) return;
    UtilSet::getInstance()->cancelDelayInvoked(_pendingHide, this);
    _pendingHide.clear();
}

void MakeUpScene::showGrid()
{
    // Set by the last changeGridData; for an item type without icons the panel stays shut.
    if (!_hasGridData) return;
    // A hide still waiting from a moment ago would close the panel just opened.
    cancelPendingHide();
    if (_actionTimeline) _actionTimeline->play("in_1", false);
    if (_itemGrid) _itemGrid->setVisible(true);
    scrollGridBack();
    if (_gridPanel) _gridPanel->setVisible(true);
    if (_buttonBar && _buttonBar->isSettingOpen()) _buttonBar->closeSetting();
}

// The panel stays visible while "out_1" plays and is switched off after kHideDelay. A second call
// in that time restarts the wait: hides at 0 s and 0.3 s switch it off at 0.8 s.
void MakeUpScene::hideGrid()
{
    if (!_gridPanel || !_gridPanel->isVisible()) return;
    if (_actionTimeline) _actionTimeline->play("out_1", false);
    cancelPendingHide();
    ui::ImageView* panel = _gridPanel;
    _pendingHide = UtilSet::getInstance()->delayInvoked(
        kHideDelay,
        [this, panel](float) {
            // The timer has fired, so its key is forgotten before anything could try to cancel it.
            _pendingHide.clear();
            panel->setVisible(false);
        },
        this);
    // Cleared at once, not when the panel vanishes; a caller that still needs the tool must save
    // it first, as changeGridData does.
    _currentTool = nullptr;
}

void MakeUpScene::changeGridData(const std::string& type)
{
    if (_itemGrid) _itemGrid->refresh();
    if (!_itemAdapter) ENGINE_ASSERT(false, "数据适配器未初始化");
    Vector<Node*> icons = getIconData(type);
    if (icons.empty()) {
        _hasGridData = false;
        // The open panel would go on showing another type's items, every click ignored.
        if (_gridPanel && _gridPanel->isVisible()) {
            // hideGrid clears _currentTool, but here just the panel closes and the tool stays in
            // use, so it is put back afterwards.
            Tool* owner = _currentTool;
            hideGrid();
            _currentTool = owner;
        }
        return;
    }
    _hasGridData = true;
    if (!_itemAdapter) return;
    if (type == "crown") {
        // The player's crowns go in first and the stock icons after them. With three own crowns,
        // grid indexes 0 to 2 are theirs and index 3 is the first stock crown; _diyCount keeps
        // that offset.
        Vector<Node*> cells = loadDIYItemData();
        _diyCount = static_cast<long>(cells.size());
        _itemAdapter->setData(cells, type);
        _itemAdapter->addDatas(icons);
    } else {
        // Other types have no own items in front, so an offset left from the crowns must not shift
        // their indexes.
        _diyCount = 0;
        _itemAdapter->setData(icons, type);
    }
    _itemAdapter->defaultChoose();
}

Tool* MakeUpScene::getTool(int page, int index) const { return _pager ? _pager->getTool(page, index) : nullptr; }
