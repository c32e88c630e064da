// NailDesignLayer: the category table, the item panel and what an item does to the nail.
#include "nailsalon/NailDesignLayer.h"

#include "nailsalon/NailController.h"
#include "nailsalon/NailIconHop.h"
#include "nailsalon/NailSalonUI.h"

#include "component/gridview/GridView.h"
#include "myComponent/IAPAdapterExt.h"
#include "myComponent/PageViewer.h"
#include "util/FileUtility.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"

#include <cstdio>

using namespace engine;
using namespace nailui;

namespace {
constexpr const char* kTag = "NailDesignLayer";
constexpr const char* kTablePicture = "studio/studio_ui/nail/table_1.png";
constexpr int kHoppingIcons = 6;
constexpr float kAfterJump = 0.2f;
constexpr float kScrollBackSeconds = 1.f;

// The pattern must hold exactly one %s. Results longer than 255 characters are cut, not overrun.
// "content/naildesign/%s/icon" with "gem" gives "content/naildesign/gem/icon".
std::string format(const char* pattern, const std::string& text)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str());
    return buffer;
}

// These two take a plain colour from the palette, while bottle_3 paints with a picture and so
// counts as a polish only in isPolish.
bool isColourPolish(const std::string& category) { return category == "bottle_1" || category == "bottle_2"; }
bool isPolish(const std::string& category) { return isColourPolish(category) || category == "bottle_3"; }
} // namespace

// A category's name does several jobs: it names the check box, is the folder under
// content/naildesign, is the type stored in the adapter, and picks the branch in menuClick and
// itemClick. A rename has to reach all of them. The first entry is the one the entrance opens.
const std::vector<NailDesignLayer::Category>& NailDesignLayer::categories()
{
    static const std::vector<Category> table = {
        {"bottle_1", "nail_polish_1_", 1}, {"bottle_2", "nail_polish_2_", 1}, {"bottle_3", "nail_polish_3_", 1},
        {"sticker", "fingernail_", 2},     {"gem", "diamond_", 3},            {"decorate", "bowknot_", 3},
    };
    return table;
}

// The order is part of the data, as an item's number picks its colour: item 1 is {252, 125, 135}
// and item 36, the last, is {255, 210, 0}. Both flat polishes share the list, so moving an entry
// changes what the icons of both paint.
const std::vector<Color4B>& NailDesignLayer::paletteColours()
{
    static const std::vector<Color4B> colours = {
        {252, 125, 135, 255}, {245, 77, 65, 255},   {255, 49, 121, 255},  {255, 180, 215, 255}, {239, 206, 255, 255},
        {213, 141, 189, 255}, {199, 223, 142, 255}, {119, 50, 183, 255},  {78, 95, 255, 255},   {28, 191, 203, 255},
        {118, 242, 255, 255}, {173, 255, 221, 255}, {23, 198, 156, 255},  {231, 107, 92, 255},  {255, 237, 81, 255},
        {255, 138, 0, 255},   {255, 80, 2, 255},    {172, 0, 0, 255},     {190, 0, 81, 255},    {26, 24, 135, 255},
        {247, 243, 207, 255}, {0, 72, 5, 255},      {255, 192, 145, 255}, {121, 69, 38, 255},   {175, 110, 100, 255},
        {196, 249, 104, 255}, {188, 214, 205, 255}, {106, 23, 68, 255},   {139, 173, 79, 255},  {187, 213, 255, 255},
        {255, 143, 76, 255},  {4, 132, 169, 255},   {155, 155, 155, 255}, {28, 28, 28, 255},    {225, 227, 99, 255},
        {255, 210, 0, 255},
    };
    return colours;
}

const std::vector<std::string>& NailDesignLayer::praiseLines()
{
    static const std::vector<std::string> lines = {
        "sounds/make/fantastic.mp3",          "sounds/make/cool.mp3",
        "sounds/make/You_are_reading_my_mind.mp3", "sounds/make/awesome.mp3",
        "sounds/make/Adorable.mp3",           "sounds/make/this_is_perfect_for_me.mp3",
        "sounds/make/Great_choice.mp3",
    };
    return lines;
}

void NailDesignLayer::initCategoryPager()
{
    LOGD(kTag, "11111");
    _pager = PageViewer::create(kPagerHeight);
    if (!_pager) {
        LOGE(kTag, "NailDesignLayer: the category pager could not be made");
        // The table is made further down, so it stays null too. The entrance then skips both, and
        // showItemPanel returns without opening anything.
        return;
    }
    for (const Category& category : categories()) {
        const std::string selected = format("content/naildesign/ui/%ss.png", category.iconPrefix);
        const std::string cross = format("content/naildesign/ui/%sd.png", category.iconPrefix);
        // The "s" picture is used for both backgrounds and the "d" picture for the cross, so a
        // marked box shows "d" and an unmarked one "s". This is why markChosen unmarks the chosen
        // box and marks the rest.
        ui::CheckBox* box = ui::CheckBox::create(selected, selected, cross);
        if (!box) {
            LOGE(kTag, "NailDesignLayer: category button %s could not be made", category.name);
            // A box that fails is left out and the others stay, so positions in _categoryButtons
            // need not match those in categories(). Find a box by its name.
            continue;
        }
        box->setName(category.name);
        _pager->addItem(box, category.page);
        _categoryButtons.push_back(box);
    }
    _pager->setItemClickDelegate([this](Ref* item, int, int) {
        if (auto* box = dynamic_cast<ui::CheckBox*>(item)) menuClick(box);
    });
    _pager->setIndicate("content/point_1.png", "content/point_2.png");
    _pager->setPage(3);
    // Set after the jump to page 3, so that first positioning cannot reach pageChange while the
    // finger and the item panel are not set up yet.
    _pager->pageChangeCallback = [this](int page) { pageChange(page); };

    _table = Sprite::create(kTablePicture);
    if (!_table) {
        LOGE(kTag, "NailDesignLayer: table picture \"%s\" could not be loaded; an empty table stands in", kTablePicture);
        _table = Sprite::create();
        _table->setContentSize(Size(640.f, 160.f));
    }
    _table->setAnchorPoint(Vec2(0.5f, 0.f));
    // Starts fully below the bottom border; playEntrance raises it by this same height.
    QKVisibleRect::setPosition(_table, 320.f, -_table->getContentSize().height, kBorderCenter, kBorderBottom);
    addToUILayer(_table, 0);
    const Size table = _table->getContentSize();
    _pager->setIgnoreAnchorPointForPosition(false);
    _pager->setAnchorPoint(Vec2(0.5f, 0.5f));
    _pager->setPosition(Vec2(table.width / 2.f, table.height / 2.f + 60.f));
    // As a child of the table, the pager rides along when the table slides in.
    _table->addChild(_pager);
}

// With null, every box stays marked and no category looks chosen.
void NailDesignLayer::markChosen(ui::CheckBox* chosen)
{
    for (ui::CheckBox* box : _categoryButtons) box->setSelected(true);
    if (chosen) chosen->setSelected(false);
}

void NailDesignLayer::menuClick(ui::CheckBox* box)
{
    if (!box) return;
    box->setSelected(true);
    QKAudioUtil::getInstance()->playEffect(kSelectSound);
    markChosen(box);

    NailController* keeper = NailController::getInstance();
    // Painting is switched off first and back on only for the polishes, so choosing stickers, gems
    // or decorations also ends any painting.
    keeper->setPaintEnable(_finger, false);
    const std::string category = box->getName();
    if (isPolish(category)) {
        keeper->setPaintEnable(_finger, true);
        // Only bottle_2 uses the small brush; bottle_1 and bottle_3 both get the big one.
        keeper->setFingerUseBrush(_finger, category == "bottle_2" ? kSmallBrush : kBigBrush);
    }
    showItemPanel(category);
}

// Turning the page puts the chosen category out of sight, so painting stops and its panel closes
// until a category is tapped again. The page number is not needed.
void NailDesignLayer::pageChange(int)
{
    NailController::getInstance()->setPaintEnable(_finger, false);
    hideItemPanel();
}

void NailDesignLayer::showItemPanel(const std::string& category)
{
    if (!_itemPanel || !_table) return;
    const float table = _table->getContentSize().height;
    const float panel = _itemPanel->getContentSize().height;
    auto out = [&] {
        // Undoes the rise except for its extra 50. With a table of 160 and a panel of 110, the
        // panel's top goes from 250 down to -20, already below the screen when it is hidden.
        return Sequence::create(MoveBy::create(kPanelSlideSeconds, Vec2(0.f, -table - panel)), Hide::create(), nullptr);
    };
    // The icons are exchanged while the panel is out of sight. Setting the absolute rest position
    // also wipes out whatever offset a stopped or finished slide left behind, which the relative
    // moves around it rely on.
    auto refill = CallFunc::create([this, category] {
        _itemPanel->setPosition(panelRestPosition());
        prepareItemData(category);
    });
    // From the rest height of -70, a table of 160 and a panel of 110 bring the panel's top to 250
    // and its lower edge to 140. That edge always ends 20 below the table's top, so no gap shows
    // between them.
    auto in = Sequence::create(Show::create(), MoveBy::create(kPanelSlideSeconds, Vec2(0.f, table + panel + 50.f)),
                               nullptr);
    // A slide still running would add its movement to the new one, so quick taps on several
    // categories keep only the last.
    _itemPanel->stopAllActions();
    if (_itemPanel->isVisible()) {
        _itemPanel->runAction(Sequence::create(out(), refill, in, nullptr));
    } else {
        _itemPanel->runAction(Sequence::create(refill, in, nullptr));
    }
}

void NailDesignLayer::hideItemPanel()
{
    if (!_itemPanel) return;
    const float panel = _itemPanel->getContentSize().height;
    // Two panel heights are enough to sink behind the table: with the same sizes the top goes from
    // 250 to 30, under the table's 160. The exact end does not matter, because the next opening
    // starts from the rest position.
    _itemPanel->runAction(
        Sequence::create(MoveBy::create(kPanelSlideSeconds, Vec2(0.f, -2.f * panel)), Hide::create(), nullptr));
}

// Item 3 of "gem" gives "content/naildesign/gem/3.png". The text is also compared with the name of
// the worn sticker, so a change of format here affects which sticker is shown as chosen.
std::string NailDesignLayer::itemPath(const std::string& category, long index) const
{
    char path[256];
    std::snprintf(path, sizeof path, "content/naildesign/%s/%ld.png", category.c_str(), index);
    return path;
}

void NailDesignLayer::prepareItemData(const std::string& category)
{
    if (!_grid || !_adapter) return;
    const std::string folder = format("content/naildesign/%s/icon", category);
    const int count = FileUtility::getImgFileCount(folder);
    Vector<Node*> icons;
    FileUtils* files = FileUtils::getInstance();
    // Icon files are numbered from 1, in step with the item numbers that itemClick receives.
    for (int i = 1; i <= count; ++i) {
        const std::string path = folder + "/" + std::to_string(i) + ".png";
        if (!files->isFileExist(path)) continue;
        if (Sprite* icon = Sprite::create(path)) icons.pushBack(icon);
    }
    playIconAnimation(icons);
    // The category is kept in the adapter as its type, and itemClick reads it back from there to
    // know what was tapped.
    _adapter->setData(icons, category);
    _grid->refresh();
    // The sticker's frame shows what the nail wears now, whichever screen put it there.
    if (category == "sticker") _adapter->setChoose(stickerChoice(count));
}

// Recognises the sticker by comparing its name with each item path. With ten items, a sticker
// named "content/naildesign/sticker/4.png" gives 4; no sticker, or one outside the list, gives -1.
long NailDesignLayer::stickerChoice(long count) const
{
    FingerLayer* nail = NailController::getInstance()->getFingerLayerByType(_finger);
    Sprite* sticker = nail ? nail->getSticker() : nullptr;
    if (!sticker) return -1;
    for (long i = 1; i <= count; ++i) {
        if (sticker->getName() == itemPath("sticker", i)) return i;
    }
    return -1;
}

void NailDesignLayer::playIconAnimation(const Vector<Node*>& icons)
{
    // The last six icons hop; with fewer, none does.
    const int n = int(icons.size());
    NailIconHop hop;
    hop.pauseAfterLastHop = kAfterJump;
    hop.scrollBackSeconds = kScrollBackSeconds;
    // The last argument is the place of the first icon to hop, counted from 0. Twenty icons give
    // 14, so 14 to 19 hop; four icons give 4, which is past the end.
    hop.play(this, _grid, icons, n >= kHoppingIcons ? n - kHoppingIcons : n);
}

void NailDesignLayer::itemClick(GridView*, long index)
{
    if (!_adapter || index < 1) return;
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // Praise is limited to one line in five seconds, however fast the player taps. The timer runs
    // on this layer, so its captured pointer does not outlive it.
    if (_voiceReady) {
        _voiceReady = false;
        audio->playRandomEffect(praiseLines());
        runAction(Sequence::create(DelayTime::create(kVoicePause), CallFunc::create([this] { _voiceReady = true; }),
                                   nullptr));
    }
    audio->playEffect(kButtonSound);
    // The frame moves at once for every category; the sticker branch below may take it back.
    _adapter->setChoose(index);

    const std::string category = _adapter->getType();
    const std::string path = itemPath(category, index);
    NailController* keeper = NailController::getInstance();
    // Off by default for every item; only the polish branches switch painting on again.
    keeper->setPaintEnable(_finger, false);
    // The painting hint is asked for once per screen, at the first polish item tapped, and not
    // again when the player changes colour.
    if (_paintingTips && isPolish(category)) {
        _paintingTips = false;
        if (FingerLayer* nail = keeper->getFingerLayerByType(_finger)) nail->showScribbleTips();
    }

    if (isColourPolish(category)) {
        // Checked before the subtraction below is used as an index: item 36 reads entry 35, while
        // item 37 is refused. Returning here leaves painting off.
        if (size_t(index) > _palette.size()) {
            LOGW(kTag, "NailDesignLayer: %s item %ld has no palette colour (the palette has %zu); ignored",
                 category.c_str(), index, _palette.size());
            return;
        }
        keeper->setPaintEnable(_finger, true);
        keeper->setFingerUseTargetColor(_finger, _palette[size_t(index - 1)]);
    } else if (category == "bottle_3") {
        keeper->setPaintEnable(_finger, true);
        keeper->setFingerStickerScribble(_finger, path);
    } else if (category == "sticker") {
        keeper->setFingerStickerSkin(_finger, path);
        // The frame follows the nail: shown while the nail wears this sticker.
        FingerLayer* nail = keeper->getFingerLayerByType(_finger);
        const bool worn = nail && nail->getSticker() && nail->getSticker()->getName() == path;
        // If the nail does not wear this sticker after the call, -1 removes the frame that was set
        // at the start of the tap.
        _adapter->setChoose(worn ? index : -1);
    } else if (category == "gem") {
        keeper->addFingerGem(_finger, path);
    } else if (category == "decorate") {
        keeper->addFingerDecorate(_finger, path);
    }
}
