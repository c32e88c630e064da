#pragma once
// A horizontal pager as wide as the visible screen: items stand evenly spread along the bottom
// of their page, a swipe of a tenth of the width turns one page (0.2 s), a row of dots shows
// the current page, and a tap on an item is reported as (item, page, position), both 0-based.
// Pages are numbered from 1 where a page number is taken, from 0 where an index is.

#include "engine/base/Vector.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Layer;
class Sprite;
class Touch;
} // namespace engine

class PageViewer : public engine::LayerColor {
public:
    static constexpr int kDotTag = 1000;
    static constexpr int kSelectedDotTag = 1001;

    // A pager of the visible width and this height; null when the layer fails.
    static PageViewer* create(float height);
    virtual bool initPages(float height);

    // To page `page` (1-based); a page past the last (or below 1) opens a new page for it.
    void addItem(engine::Node* item, int page);
    // On a new page.
    void addItem(engine::Node* item);
    // Both 1-based; null outside the ranges.
    engine::Node* getItem(int page, int index) const;
    void setItemClickDelegate(std::function<void(engine::Ref*, int, int)> delegate) { _itemClickDelegate = std::move(delegate); }
    // The dot pictures; a normal picture that does not load logs and changes nothing.
    void setIndicate(const std::string& normal, const std::string& selected);
    void addDot();

    // 1-based; shown at the next draw. A page outside 1 to the page count is ignored.
    void setPage(int page);
    // 0-based, over 0.2 s; the page-change callback hears index + 1 when `notify` is set.
    void scrollToPage(int index, bool notify);
    // 1-based, over `duration` seconds (0: at once); `done` gets the page when it is there.
    void scrollToPage(int page, float duration, std::function<void(int)> done);

    int getCurPageIndex() const { return _curPage; }
    int getPageCount() const { return int(_pages.size()); }
    const engine::Vector<engine::Layer*>& getPages() const { return _pages; }
    const engine::Vector<engine::Sprite*>& getDots() const { return _dots; }
    float getPositionXByIndex(int index) const;
    float getLeftBoundary(engine::Layer* page) const;
    float getRightBoundary(engine::Layer* page) const;
    // Produces no items (nothing describes them): empties `items`.
    void loadItemConfig(const std::string& path, engine::Vector<engine::Node*>& items);

    // Told the new page (1-based) when a swipe turns it.
    std::function<void(int)> pageChangeCallback;

    void onEnter() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;

protected:
    PageViewer() = default;

    virtual bool scrollPages(float dx);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch, bool released);
    virtual void doLayout();

    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    void maskTouchEnd(engine::Touch* touch, engine::Event* event);
    void maskTouchCancel(engine::Touch* touch, engine::Event* event);
    engine::Layer* createPage();
    void addItemToPage(engine::Node* item, engine::Layer* page);
    void movePages(float dx);
    void startPageScroll(int index, float duration);
    void autoScroll(float dt);
    void pageTurningEvent();
    void setSelected(int index);

    engine::Vector<engine::Sprite*> _dots;
    std::string _normalDot;
    std::string _selectedDot;
    float _dotWidth = 0.f;
    float _dotHeight = 0.f;
    bool _indicatorOn = false;
    bool _canTurn = false;
    float _itemBaseline = 0.f;
    engine::Node* _pressedItem = nullptr; // one of _items, which holds it
    std::function<void(engine::Ref*, int, int)> _itemClickDelegate;
    std::function<void()> _rePressHook;
    engine::Layer* _overlay = nullptr;
    bool _touchLocked = false;
    engine::Vector<engine::Layer*> _pages;
    engine::Vector<engine::Node*> _items;
    std::vector<engine::Vector<engine::Node*>> _pageItems;
    bool _autoScrolling = false;
    float _remaining = 0.f;
    float _speed = 0.f;
    int _autoScrollDirection = 0; // 1 pages move right, 0 left
    int _curPage = 0;
    int _dragDirection = 0; // 0 the last drag step went left, 1 right
    engine::Layer* _firstPage = nullptr;
    engine::Layer* _lastPage = nullptr;
    float _leftLimit = 0.f;
    float _rightLimit = 0.f;
    bool _layoutDirty = false;
};
