// NailPresetScene: setting up the hand, its marks and buttons, entering and leaving.
#include "scene/NailPresetScene.h"

#include "nailsalon/NailController.h"
#include "nailsalon/NailDesignLayer.h"
#include "nailsalon/NailSalonUI.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "component/gridview/GridView.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/Analytics.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/RuntimePermissionManager.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "myComponent/IAPAdapterExt.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <cstdio>
#include <new>

using namespace engine;
using namespace nailui;

namespace {
// Builds the nail salon screen, opens it with sound, adverts and animation, and undoes its shared
// state on the way out. The order in init matters: the layout gives the panel that holds the grid,
// the keeper's data comes before the first rendered nail, and the hand has to be there before that
// blank nail is put on its bones. Touches on buttons, nails and items pass through lambdas to the
// handler methods, which work on the pointers stored here. A grid, hand or button that cannot be
// made leaves its pointer null or its place empty, and the screen opens without it.
constexpr const char* kTag = "NailPresetScene";
constexpr const char* kStartBackground = "content/nailpreset/1.png";
constexpr const char* kMarkPicture = "content/nailpreset/guide_quan.png";
constexpr int kMarkZ = -1;
constexpr float kMarkPulse = 0.85f;
} // namespace

bool NailPresetScene::s_saving = false;

// A name is at once the button's widget name, the stem of its two pictures, the item folder and
// the type compared in itemClick, so it can change only together with all of these.
const std::vector<std::string>& NailPresetScene::categoryNames()
{
    static const std::vector<std::string> names = {"ch_bg", "nail_file", "ring"};
    return names;
}

Scene* NailPresetScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer cannot be made the caller still gets a scene, but an empty one.
    if (NailPresetScene* layer = NailPresetScene::create()) scene->addChild(layer);
    return scene;
}

NailPresetScene* NailPresetScene::create()
{
    auto* layer = new (std::nothrow) NailPresetScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed is deleted here, so the destructor must also cope with a screen
    // that never got as far as its data or its hand.
    delete layer;
    return nullptr;
}

NailPresetScene::~NailPresetScene()
{
    // An answer that comes after the screen has gone finds no handler.
    RuntimePermissionManager::getInstance()->onRuntimePermissionResult = nullptr;
    NailController::getInstance()->clearData();
    // Left to the base destructor, the children would go after the armature data below had been
    // removed; here the hand goes first.
    removeAllChildrenWithCleanup(true);
    // The armature's data is let go after the armature itself.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile);
    // Comes last, because a texture counts as unused only once the nodes that showed it are gone.
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

bool NailPresetScene::init()
{
    // A missing layout is the one failure that makes init give up.
    if (!StudioLayer::initWithCSBFile("studio/nail.csb")) return false;
    setName("NailPreset");
    setBackground(kStartBackground);

    _buttonBar = UIButtonLayer::create("studio/btn.csb");
    if (_buttonBar) addToUILayer(_buttonBar, kButtonBarZ);
    NailController::getInstance()->loadData();
    addCameraAndNext();
    initGrid();
    initHand();
    initCategoryButtons();

    // Every nail starts as the blank design.
    RenderTexture* blank = NailController::getInstance()->renderDesignNail(FingerLayer::kFinger3);
    // One picture goes on all five nails, so no finger is named. The variant for first use leaves
    // the pulsing marks that initHand has just added.
    nailDesignInitUse(FingerLayer::kFingerNone, blank, true);

    _voiceLines = NailDesignLayer::praiseLines();
    GameData::getInstance()->setInModeule();
    SceneController::getInstance()->setCurrentModule(kModuleNailPreset);
    return true;
}

void NailPresetScene::addCameraAndNext()
{
    auto onTouch = [this](Ref* sender, TouchEventType type) { buttonClick(sender, type); };
    addCornerButton(this, "studio/studio_ui/public/btn_camera.png", "btn_photo", 32.f, onTouch);
    addCornerButton(this, "studio/studio_ui/public/btn_next.png", "btn_next", 138.f, onTouch);
}

void NailPresetScene::initGrid()
{
    _itemPanel = findViewByName<ui::ImageView*>(_rootNode, "make_table");
    if (!_itemPanel) {
        LOGE(kTag, "NailPresetScene: studio/nail.csb has no image view \"make_table\"; the items have no panel");
        return;
    }
    const Size panel = _itemPanel->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    // As wide as the visible screen but only as high as the panel, so the row of items can run
    // past the panel's sides.
    _grid = GridView::create(Size(visible.width, panel.height));
    if (!_grid) {
        LOGE(kTag, "NailPresetScene: the item grid could not be made");
        return;
    }
    _grid->setIgnoreAnchorPointForPosition(false);
    _grid->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Centred on the panel, then moved 10 right and 30 down: a panel of 800 by 200 puts the grid's
    // centre at (410, 70).
    _grid->setPosition(Vec2(panel.width / 2.f + 10.f, panel.height / 2.f - 30.f));
    _grid->setDirection(GridView::HORIZONTAL, 1);
    _grid->setMarginTop(15.f);
    _grid->setVSpace(30.f);
    _grid->setHSpace(100.f);
    _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    _itemPanel->addChild(_grid);
    // Reached only with a panel and a grid; otherwise the adapter stays null, and prepareItemData
    // and itemClick return early.
    _adapter = IAPAdapterExt::create(_grid, kSelectionFrame);
}

void NailPresetScene::initHand()
{
    // The file has to be registered first, since the armature is then made by its name alone.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    _hand = Armature::create(kArmatureName);
    if (!_hand) {
        LOGE(kTag, "NailPresetScene: armature \"%s\" of %s could not be made; the salon shows no hand", kArmatureName,
             kArmatureFile);
        return;
    }
    NodeKit* kit = NodeKit::getInstance();
    kit->setBonesBlendFuncAlpha(_hand);
    QKVisibleRect::setPosition(_hand, 330.76f, 398.2f, kBorderCenter, kBorderCenter);
    addToContentLayer(_hand, 0);
    changeClothes(_hand, "ring", 1, true);

    char name[32];
    for (int d = 1; d <= 5; ++d) {
        std::snprintf(name, sizeof name, "f_nail_%d", d);
        if (!_hand->getBone(name)) {
            LOGE(kTag, "NailPresetScene: the hand has no bone %s", name);
            // A missing bone costs only its own nail the tap; the others are still connected.
            continue;
        }
        kit->addBoneEvent(_uiLayer, _hand, name, [this](NodeKit::_EventParams params) { nailClick(params); });
    }
    char skin[96];
    // Picture numbers are one above the model id, so id 0 loads hand_1.png.
    std::snprintf(skin, sizeof skin, "content/nailpreset/hands/hand_%d.png", GameData::getInstance()->getModelId() + 1);
    kit->changeBoneSkin(_hand, "hand_1", skin);
    // The marks read the nails' world positions, so this has to follow the placing of the hand in
    // its layer.
    initNailMarks();
}

void NailPresetScene::initNailMarks()
{
    char name[32];
    for (int d = 1; d <= 5; ++d) {
        std::snprintf(name, sizeof name, "f_nail_%d", d);
        Bone* bone = _hand->getBone(name);
        Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (!display) continue;
        const Size size = display->getContentSize();
        // The world point is used below as a position in the UI layer, which fits as long as that
        // layer is neither moved nor scaled.
        Vec2 centre = display->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
        if (d == 1) centre.x -= 20.f;
        Sprite* mark = Sprite::create(kMarkPicture);
        if (!mark) {
            LOGW(kTag, "NailPresetScene: nail mark \"%s\" could not be loaded", kMarkPicture);
            // The five marks share one picture, so a failed load ends the loop instead of being
            // tried again for the next nail.
            return;
        }
        // The buffer that held the bone's name is reused; the mark over f_nail_3 becomes
        // nail_tips_3.
        std::snprintf(name, sizeof name, "nail_tips_%d", d);
        mark->setName(name);
        mark->setPosition(centre);
        addToUILayer(mark, kMarkZ);
        // One beat takes 1.7 seconds, 0.85 up to 1.05 and 0.85 down to 0.8, and repeats until the
        // mark is removed.
        mark->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kMarkPulse, 1.05f),
                                                               ScaleTo::create(kMarkPulse, 0.8f), nullptr)));
    }
}

void NailPresetScene::initCategoryButtons()
{
    const float width = getContentSize().width;
    // The centres of three equal columns: a width of 960 gives 160, 480 and 800. A fourth category
    // would need a fourth entry here.
    const float xs[] = {width / 6.f, width / 2.f, width * 5.f / 6.f};
    size_t i = 0;
    for (const std::string& category : categoryNames()) {
        const std::string on = std::string(kRoot) + "/ui/" + category + "_s.png";
        const std::string cross = std::string(kRoot) + "/ui/" + category + "_d.png";
        ui::CheckBox* box = ui::CheckBox::create(on, on, cross);
        if (!box) {
            LOGE(kTag, "NailPresetScene: category button %s could not be made", category.c_str());
            continue;
        }
        box->setName(category);
        // The index moves on only for a button that was made, so after a failure the next button
        // takes the free column.
        box->setPosition(Vec2(xs[i++], 150.f));
        box->addTouchEventListener([this](Ref* sender, TouchEventType type) { toolTouchCallBack(sender, type); });
        addToUILayer(box, kCategoryZ);
        _categoryButtons.push_back(box);
    }
    // The first category looks chosen from the start, although its item panel is not opened here.
    markChosen(_categoryButtons.empty() ? nullptr : _categoryButtons.front());
}

// Selection is used the other way round: a selected box shows its cross picture, so the chosen one
// is the box left unselected. With null, every box is crossed.
void NailPresetScene::markChosen(ui::CheckBox* chosen)
{
    for (ui::CheckBox* box : _categoryButtons) box->setSelected(true);
    if (chosen) chosen->setSelected(false);
}

void NailPresetScene::onEnter()
{
    StudioLayer::onEnter();
    Analytics::getInstance()->sendScreenEvent(kScreenEvent);
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic(kMusic);
    audio->playEffect("sounds/guide/nail guide.mp3");
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    // The full-screen advert comes only on arrival from the map, half a second in.
    if (SceneController::getInstance()->getPreModule() == kModuleMap) {
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {
                                       AdsManager::getInstance()->showAds(kTypeInterstitialAds);
                                   }),
                                   nullptr));
    }
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  nullptr, _uiLayer);
    }
}

void NailPresetScene::onEnterTransitionDidFinish()
{
    StudioLayer::onEnterTransitionDidFinish();
    // The engine can report a finished transition again when the scene is returned to; the flag
    // lets the entrance play once per screen.
    if (!_enterAnimationPending) return;
    _enterAnimationPending = false;
    if (_buttonBar) _buttonBar->playEnterAction();
    QKAudioUtil::getInstance()->playEffect("sounds/tools/slide_in_2.mp3");
    if (_actionTimeline) _actionTimeline->play("in_1", false);
}

void NailPresetScene::onExit() { StudioLayer::onExit(); }
