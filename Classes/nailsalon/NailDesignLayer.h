#pragma once
// The full-screen layer in which the player designs one nail: the big finger of that nail, a
// table at the bottom with six category check boxes on a three-page pager, and an item panel
// that slides up with a scrolling grid of the category's icons (two flat polishes with a
// 36-colour palette, a patterned polish, stickers, gems, decorations). "public_btn_done"
// hands the rendered nail to the delegate; "public_btn_applyall" first copies the design to
// every nail. Every change to the nail goes through the keeper (NailController).
//
// Autoreleased like any layer: the parent that shows it holds it, and it frees itself (the
// next frame) after it removed itself from inside its own button handler.

#include "nailsalon/FingerLayer.h"
#include "util/StudioLayer.h"

#include "engine/base/Color.h"
#include "engine/base/Vector.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class RenderTexture;
class Sprite;
namespace ui {
class CheckBox;
}
} // namespace engine

class GridView;
class IAPAdapterExt;
class PageViewer;
class UIButtonLayer;

class NailDesignLayer : public StudioLayer {
public:
    using Delegate = std::function<void(FingerLayer::FingerType, engine::RenderTexture*, bool all)>;

    // One category of the bottom table: the check box's name, its icon prefix
    // ("content/naildesign/ui/<prefix>s.png" and "...d.png") and its pager page (from 1).
    struct Category {
        const char* name;
        const char* iconPrefix;
        int page;
    };
    static const std::vector<Category>& categories();
    // The flat polish colours; item i (from 1) of a colour category uses entry i - 1.
    static const std::vector<engine::Color4B>& paletteColours();
    static const std::vector<std::string>& praiseLines();

    static constexpr const char* kDoneName = "public_btn_done";
    static constexpr const char* kApplyAllName = "public_btn_applyall";
    static constexpr float kPagerHeight = 137.f;
    static constexpr float kPanelSlideSeconds = 0.25f;
    static constexpr float kTableSlideSeconds = 0.6f;
    static constexpr float kPagerScrollSeconds = 1.f;
    static constexpr float kVoicePause = 5.f;

    static NailDesignLayer* create(FingerLayer::FingerType finger);
    virtual bool initWithFingerType(FingerLayer::FingerType finger);

    void setDelegate(Delegate delegate) { _delegate = std::move(delegate); }
    // The nail's picture (and, when all, its design copied to every other nail) to the delegate.
    void startRender(bool all);
    bool onBackKeyDown() override { return false; }

    void onEnter() override;
    void onExit() override;

    // What the bottom table and the item panel do (public for the screen's own handlers).
    void menuClick(engine::ui::CheckBox* box);
    void pageChange(int page);
    void showItemPanel(const std::string& category);
    void hideItemPanel();
    void prepareItemData(const std::string& category);
    void playIconAnimation(const engine::Vector<engine::Node*>& icons);
    void itemClick(GridView* grid, long index);
    void uiClick(engine::Ref* sender, TouchEventType type);
    // Unbound: finishes like uiClick but leaves the nails where they are.
    void buttonClick(engine::Ref* sender, TouchEventType type);

    FingerLayer::FingerType getFinger() const { return _finger; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }
    engine::Sprite* getItemPanel() const { return _itemPanel; }
    engine::Sprite* getTable() const { return _table; }
    PageViewer* getPager() const { return _pager; }
    GridView* getGrid() const { return _grid; }
    IAPAdapterExt* getAdapter() const { return _adapter; }
    const std::vector<engine::ui::CheckBox*>& getCategoryButtons() const { return _categoryButtons; }
    bool isVoiceReady() const { return _voiceReady; }

protected:
    NailDesignLayer() = default;
    ~NailDesignLayer() override;

private:
    void initCategoryPager();
    void initButtons();
    void initItemPanel();
    void initNail();
    engine::Vec2 panelRestPosition() const;
    // The first-entry slide of the table and the pager's run back to its first page.
    void playEntrance();
    // All boxes marked, the chosen one unmarked (the look of the chosen category).
    void markChosen(engine::ui::CheckBox* chosen);
    void finish(engine::Ref* sender, bool detachNails);
    // The sticker frame the nail's current sticker asks for: its index, or -1 for none.
    long stickerChoice(long count) const;
    std::string itemPath(const std::string& category, long index) const;

    bool _voiceReady = true;
    bool _firstEntry = true;
    bool _paintingTips = true;
    UIButtonLayer* _buttonBar = nullptr;
    engine::Sprite* _itemPanel = nullptr;
    std::vector<engine::ui::CheckBox*> _categoryButtons; // children of the pager's pages
    GridView* _grid = nullptr;
    IAPAdapterExt* _adapter = nullptr; // held by the grid
    FingerLayer::FingerType _finger = FingerLayer::kFingerNone;
    std::vector<engine::Color4B> _palette;
    Delegate _delegate;
    engine::Sprite* _table = nullptr;
    PageViewer* _pager = nullptr;
    bool _finished = false;
};
