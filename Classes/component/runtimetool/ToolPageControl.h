#pragma once
// The tool pager: the tools of a scene on horizontal pages at the bottom of the screen, with
// indicator dots. Its own swallowing listener claims every touch inside its rectangle, hands it
// to the tool manager and, once the finger has moved more than 10 units, decides whether the
// gesture drags the tool (steeper than 45 degrees, or the 0.3 s hold already started using) or
// turns the pages. A release a tenth of a page away turns the page; the pages glide into place
// in 0.2 s. Pages are 1-based in the interface, 0-based inside.

#include "engine/base/Vector.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

class Tool;

namespace engine {
class Event;
class Layer;
class Sprite;
class Touch;
} // namespace engine

class ToolPageControl : public engine::LayerColor {
public:
    using PageCallback = std::function<void(long page)>;

    // A transparent pager of the visible width and the given height, positioned by its centre.
    static ToolPageControl* create(float height);
    bool initWithHeight(float height);

    // The y of the tools' bottom edge inside a page.
    void setMarginBottom(float y) { _marginBottom = y; }
    // Called with the new page number (1-based) when a swipe or scrollToPage(.., true) turns it.
    void setPageChaneCallback(const PageCallback& callback) { _pageChange = callback; }
    // While locked the pager refuses new touches.
    void setTouchLock(bool locked) { _touchLock = locked; }

    // 0-based page; past the last page (or with no page) the tool goes on a new last page, a
    // negative index means the first page. The page's tools are spread evenly across it.
    void addTool(Tool* tool, int pageIndex);
    // Always on a new page.
    void addTool(Tool* tool);
    // Page and index 1-based; null when out of range.
    Tool* getTool(int page, int index) const;
    // The first tool with that tag on that page (1-based), or null.
    Tool* getTool(int page, const std::string& tag) const;
    // The first tool with that tag, pages in order, or null.
    Tool* getTool(const std::string& tag) const;

    const engine::Vector<engine::Layer*>& getPages() const { return _pages; }
    int getPageCount() const { return static_cast<int>(_pages.size()); }
    // The current page, 1-based.
    int getCurPageIndex() const { return _currentPage + 1; }
    // Where page i (0-based) stands when the current page is in place.
    float getPositionXByIndex(int index) const;

    // 1-based; at once, at the next layout (a page past the last is clamped there).
    void setPage(int page);
    // 1-based; glides there in 0.2 s; with notify the callback hears of it at once.
    void scrollToPage(int page, bool notify);
    // 1-based; duration 0 sets the page and calls back at once, a positive one glides and calls
    // back after it. A negative duration or a page out of range is ignored.
    void scrollToPage(int page, float duration, const PageCallback& callback);
    // Turns the dots on: one normal-image dot per page, the current one showing the selected image.
    void setIndicate(const std::string& normalImage, const std::string& selectedImage);

    bool isPagingEnabled() const { return _pagingEnabled; }
    bool isAutoScrolling() const { return _autoScrolling; }
    const engine::Vector<engine::Sprite*>& getDots() const { return _dots; }

    // --- Overridable steps -------------------------------------------------------------------
    // Moves the pages by dx, at most half a page past either end; false when it was stopped there.
    virtual bool scrollPages(float dx);
    virtual void handleMoveLogic(engine::Touch* touch);
    // Settles the pages: a page turn when allowed and the current page is a tenth of a page away.
    virtual void handleReleaseLogic(engine::Touch* touch, bool allowTurn);
    virtual void doLayout();

    void onEnter() override;
    using engine::LayerColor::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;

protected:
    ToolPageControl() = default;

private:
    enum Direction { kLeft = 0, kRight = 1 };

    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    void maskTouchEnd(engine::Touch* touch, engine::Event* event, bool cancelled);
    bool canDragTool(const engine::Vec2& delta) const;
    bool hasHiddenAncestor() const;
    engine::Layer* addPage();
    void layoutPage(engine::Layer* page);
    void addDot();
    void layoutDots();
    void setSelected(int index);
    void startAutoScroll(int pageIndex, float duration);
    void movePages(float dx);

    engine::Vector<engine::Sprite*> _dots;
    std::string _normalDot;
    std::string _selectedDot;
    float _dotWidth = 0.f;
    float _dotHeight = 0.f;
    bool _indicatorOn = false;
    bool _pagingEnabled = false;
    float _marginBottom = 0.f;
    float _moveSum = 0.f;
    bool _touchLock = false;
    bool _forwarded = false;
    bool _toolMode = false;
    engine::Vector<engine::Layer*> _pages;
    engine::Vector<Tool*> _tools;
    std::vector<engine::Vector<Tool*>> _toolsPerPage;
    float _swipeDy = 0.f;
    PageCallback _pageChange;
    bool _autoScrolling = false;
    float _remaining = 0.f;
    float _speed = 0.f;
    int _scrollDirection = kLeft;
    int _currentPage = 0;
    int _dragDirection = kLeft;
    engine::Layer* _firstPage = nullptr;
    engine::Layer* _lastPage = nullptr;
    float _leftLimit = 0.f;
    float _rightLimit = 0.f;
    bool _layoutDirty = false;
    // The finger the pager follows (-1: none); it follows one at a time.
    int _touchId = -1;
};
