// NailDesignLayer: setting up, the first entry, and finishing with done or apply-to-all.
#include "nailsalon/NailDesignLayer.h"

#include "nailsalon/NailController.h"
#include "nailsalon/NailSalonUI.h"

#include "commonlayer/UIButtonLayer.h"
#include "component/gridview/GridView.h"
#include "hostbridge/AdsManager.h"
#include "myComponent/IAPAdapterExt.h"
#include "myComponent/PageViewer.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"

using namespace engine;
using namespace nailui;

namespace {
constexpr const char* kTag = "NailDesignLayer";
constexpr const char* kPanelPicture = "studio/studio_ui/nail/table_2.png";
constexpr const char* kApplyAllPicture = "studio/studio_ui/public/btn_applyall.png";
constexpr const char* kDonePicture = "studio/studio_ui/public/btn_done.png";
constexpr const char* kFingerSkinFormat = "content/naildesign/fingers/finger_%d.png";
// Below the table's z of 0, so the panel slides up from behind the table.
constexpr int kPanelZ = -1;
constexpr float kGridHSpace = 15.f;
constexpr float kGridMarginTop = 15.f;
} // namespace

NailDesignLayer* NailDesignLayer::create(FingerLayer::FingerType finger)
{
    auto* layer = new NailDesignLayer();
    return autoreleaseOrDelete(layer, layer->initWithFingerType(finger));
}

// The children go first, so that textures only they were using count as unused when the cache is
// emptied of such textures.
NailDesignLayer::~NailDesignLayer()
{
    removeAllChildrenWithCleanup(true);
    if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeUnusedTextures();
}

// The pager is built before the finger is stored, which works because its callbacks read the
// finger only when they run. initNail needs the finger and so comes after it. Only a failed base
// layout fails the whole screen; a missing button bar, pager, grid or nail is tolerated, and later
// code tests for it.
bool NailDesignLayer::initWithFingerType(FingerLayer::FingerType finger)
{
    if (!StudioLayer::initWithCSBFile("studio/empty.csb")) return false;
    setName("NailDesignLayer");
    initCategoryPager();
    _finger = finger;

    _buttonBar = UIButtonLayer::create("studio/btn.csb");
    if (_buttonBar) {
        _buttonBar->setMapBtnVisable(false);
        addToUILayer(_buttonBar, kButtonBarZ);
    }
    initButtons();
    initItemPanel();
    initNail();
    return true;
}

void NailDesignLayer::initButtons()
{
    // Both buttons share this handler; finish tells them apart by node name, so the names given
    // here must stay the two constants.
    auto onTouch = [this](Ref* sender, TouchEventType type) { uiClick(sender, type); };
    addCornerButton(this, kApplyAllPicture, kApplyAllName, 32.f, onTouch);
    addCornerButton(this, kDonePicture, kDoneName, -74.f, onTouch);
}

// Lets the layout helper move the panel, reads the result and puts the panel back, so the caller
// sees no movement. The panel must exist, and its anchor must already be at the top centre: only
// then does a y of -70 from the bottom border put the whole panel below the screen.
Vec2 NailDesignLayer::panelRestPosition() const
{
    Vec2 saved = _itemPanel->getPosition();
    QKVisibleRect::setPosition(_itemPanel, 320.f, -70.f, kBorderCenter, kBorderBottom);
    Vec2 rest = _itemPanel->getPosition();
    _itemPanel->setPosition(saved);
    return rest;
}

void NailDesignLayer::initItemPanel()
{
    _itemPanel = Sprite::create(kPanelPicture);
    if (!_itemPanel) {
        LOGE(kTag, "NailDesignLayer: item panel \"%s\" could not be loaded; an empty panel stands in", kPanelPicture);
        _itemPanel = Sprite::create();
        _itemPanel->setContentSize(Size(640.f, 110.f));
    }
    _itemPanel->setAnchorPoint(Vec2(0.5f, 1.f));
    _itemPanel->setPosition(panelRestPosition());
    _itemPanel->setVisible(false);
    addToUILayer(_itemPanel, kPanelZ);

    const Size panel = _itemPanel->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    _grid = GridView::create(Size(visible.width, panel.height));
    if (!_grid) {
        LOGE(kTag, "NailDesignLayer: the item grid could not be made");
        // Grid and adapter both stay null from here, and prepareItemData and itemClick return
        // early on that.
        return;
    }
    _grid->setIgnoreAnchorPointForPosition(false);
    _grid->setAnchorPoint(Vec2(0.5f, 0.5f));
    _grid->setPosition(Vec2(panel.width / 2.f, panel.height / 2.f - 20.f));
    _grid->setDirection(GridView::HORIZONTAL, 1);
    _grid->setHSpace(kGridHSpace);
    _grid->setMarginTop(kGridMarginTop);
    _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    _itemPanel->addChild(_grid);
    _adapter = IAPAdapterExt::create(_grid, kSelectionFrame);
    if (_adapter) _adapter->setChoose(1);
}

void NailDesignLayer::initNail()
{
    // Filled before the nail is looked up, so the palette is there even when no nail is found.
    _palette = paletteColours();
    NailController* keeper = NailController::getInstance();
    FingerLayer* nail = keeper->getFingerLayerByType(_finger);
    if (!nail) return; // logged by the keeper
    char skin[128];
    std::snprintf(skin, sizeof skin, kFingerSkinFormat, 1);
    nail->setFingerSkin(skin);
    // Shown on one design screen at a time: taken from wherever it stood before.
    if (nail->getParent()) nail->removeFromParentAndCleanup(false);
    // A node can have only one parent, which is why the nail was taken off its old one above. It
    // was done without cleanup to keep the nail's running actions.
    addChild(nail);
    // Matches the first category, whose panel the entrance opens without going through menuClick,
    // where the brush is otherwise chosen.
    nail->setUseBrush(kBigBrush);
}

void NailDesignLayer::onEnter()
{
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    StudioLayer::onEnter();
    // The layer can enter the stage more than once. The table's slide is relative, so a second run
    // would lift it above its place.
    if (!_firstEntry) return;
    _firstEntry = false;
    playEntrance();
}

void NailDesignLayer::playEntrance()
{
    if (_buttonBar) _buttonBar->playUIAction("in", false);
    if (_table) _table->runAction(MoveBy::create(kTableSlideSeconds, Vec2(0.f, _table->getContentSize().height)));
    if (_pager) _pager->setPage(3);
    // Run on the layer itself, so the action and its captured pointer do not outlive the layer.
    // The delay equals the table's slide, so the pager starts to scroll once the table is up.
    runAction(Sequence::create(DelayTime::create(kTableSlideSeconds), CallFunc::create([this] {
                                   // A scroll the screen makes is not a page the player turned: the
                                   // item panel opened below stays up.
                                   if (_pager) _pager->scrollToPage(1, kPagerScrollSeconds, nullptr);
                                   // Marks the box directly instead of calling menuClick, so the
                                   // entrance plays no select sound and leaves the nail's painting
                                   // switch alone.
                                   if (!_categoryButtons.empty()) markChosen(_categoryButtons.front());
                                   showItemPanel(categories().front().name);
                                   if (_buttonBar) _buttonBar->playUIAction("out", false);
                               }),
                               nullptr));
}

void NailDesignLayer::onExit() { StudioLayer::onExit(); }

void NailDesignLayer::startRender(bool all)
{
    NailController* keeper = NailController::getInstance();
    // The picture is taken first and the design copied next, so the other nails are already
    // finished when the delegate hears of it. The delegate is optional.
    RenderTexture* picture = keeper->renderDesignNail(_finger);
    if (all) keeper->applyToAllNail(_finger);
    if (_delegate) _delegate(_finger, picture, all);
}

void NailDesignLayer::uiClick(Ref* sender, TouchEventType type)
{
    if (type == TouchEventType::ENDED) finish(sender, true);
}

void NailDesignLayer::buttonClick(Ref* sender, TouchEventType type)
{
    if (type == TouchEventType::ENDED) finish(sender, false);
}

void NailDesignLayer::finish(Ref* sender, bool detachNails)
{
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || _finished) return;
    const std::string& name = button->getName();
    // Checked before the finished flag is raised, so a call from some other node cannot use up the
    // one finish.
    if (name != kDoneName && name != kApplyAllName) return;
    // The first finishing tap ends the screen; a second finger on the other button does not
    // hand the nail over twice.
    _finished = true;
    // Alive until this handler has returned; freed when the frame's pool drains.
    retain();
    // The delegate runs inside this call, while the nail still hangs on this layer. The reference
    // taken above keeps the layer alive even if the delegate removes it.
    startRender(name == kApplyAllName);
    QKAudioUtil::getInstance()->playEffect(kButtonSound);
    // Without cleanup: the nail's hints, drops and deletions pause and go on when it is shown
    // again.
    if (detachNails) NailController::getInstance()->detachFingerLayers();
    // This cleanup reaches whatever is still a child. The nails must therefore be detached before
    // it; when detachNails is false, the nail is cleaned up together with the layer.
    removeFromParentAndCleanup(true);
    autorelease();
}
