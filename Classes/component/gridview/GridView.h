#pragma once
// A clipped grid of item cells that scrolls one way: horizontal grids have a fixed number of
// rows and grow columns, vertical ones a fixed number of columns and grow rows. The finger
// drags the cells, a released fling coasts (x0.9 a frame) and a pull past an end springs back
// in 0.3 s; the grid can scroll itself to its start or end on request. A tap on a cell is
// reported with the cell's 1-based position. An Adapter (attached by its own constructor)
// owns the cells and gives them their press feedback.

#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class Adapter;

class GridView : public engine::Layer {
public:
    // Only these two are used; setDirection stores any other value as given.
    enum Direction { HORIZONTAL = 0, VERTICAL = 1 };
    // What the scroll listener is told, with the content offset.
    enum ScrollState {
        DRAG_START = 0,
        AUTO_SCROLL_START = 1,
        AUTO_SCROLL = 2,
        DRAG = 3,
        AUTO_SCROLL_END = 4,
        RELEASE = 5,
    };

    // Null when the layer fails to initialise.
    static GridView* create(const engine::Size& viewSize);
    virtual bool initWithSize(const engine::Size& viewSize);

    // Horizontal: n rows; vertical (and any other value): n columns. n below 1 counts as 1.
    void setDirection(Direction direction, int n);
    Direction getDirection() const { return _direction; }
    // Retains the new adapter, releases the old one.
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return _adapter; }
    void setOnItemClick(std::function<void(GridView*, long)> callback) { _onItemClick = std::move(callback); }
    void setScrollListener(std::function<void(ScrollState, float)> listener) { _scrollListener = std::move(listener); }
    void setPageSnap(bool on) { _pageSnap = on; }

    void setMarginTop(float margin);
    void setMarginLeft(float margin);
    void setMarginRight(float margin);
    void setMarginBottom(float margin);
    void setHSpace(float space);
    void setVSpace(float space);

    // A node the grid already holds is not added again.
    void addGridChild(engine::Node* node);
    void addGridChildren(const engine::Vector<engine::Node*>& nodes);
    // Nothing for a node that is not a cell.
    void removeItem(engine::Node* node);
    // 1-based; null out of range.
    engine::Node* getItemNode(long index) const;
    const engine::Vector<engine::Node*>& getItems() const { return _cells; }
    void refresh();

    // Along the scroll axis: horizontal the container's x (0 at the start, negative towards
    // the end), vertical its y minus the view height (0 at the top, positive towards the end).
    void setContentOffset(float offset);
    float getContentOffset() const;
    // The content offset at the far end (lays the grid out first when it changed).
    float getMaxOffset();
    // Recorded now, started on a later frame (the third for a grid's first request, the
    // second afterwards); a newer request replaces one not yet started. Seconds; a duration
    // of 0 or less lands at once.
    void scrollToLeftAndTop(float duration, bool jump);
    void scrollToRightAndBottom(float duration, bool jump);
    bool isAutoScrolling() const { return _autoScrolling; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    // The visible rectangle in world coordinates.
    engine::Rect getViewRect() const;
    // The first cell (in cell order) under the touch, or null.
    engine::Node* getTouchNode(engine::Touch* touch) const;
    void scrollCallback(ScrollState state);

    const engine::Size& getViewSize() const { return _viewSize; }
    engine::Layer* getContainer() const { return _container; }
    int getRows() const { return _rows; }
    int getColumns() const { return _cols; }
    float getUpperBound() const { return _upperBound; }
    float getLowerBound() const { return _lowerBound; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;
    void cleanup() override;

protected:
    GridView() = default;
    ~GridView() override;

    virtual bool touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void touchMove(engine::Touch* touch, engine::Event* event);
    virtual void touchEnd(engine::Touch* touch, engine::Event* event);
    virtual void touchCancel(engine::Touch* touch, engine::Event* event);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);

    void moveContainer(const engine::Vec2& delta);
    void decelerateScrolling(float dt);
    bool isOutOfOffset() const;
    void scrollContentOffset();
    void countAdjustDistance();
    float getAdjustDistance() const;
    void autoScroll(float dt);
    void startAutoScroll(float distance, float duration);
    void doLayout();
    void updateAllItemsPosition();
    void horizontalLayout();
    void verticalLayout();
    void countRowAndCol();
    float getTotalWidth() const;
    float getTotalHeight() const;
    // Position along the scroll axis; a vector along it.
    float axisPosition() const;
    engine::Vec2 onAxis(const engine::Vec2& v) const;
    // The pressed cell while it is still one of the cells.
    engine::Node* pressedCell() const;

    float _movedDistance = 0.f;
    engine::Node* _pressedCell = nullptr; // not retained; checked against the cells before use
    std::function<void(GridView*, long)> _onItemClick;
    bool _autoScrolling = false;
    float _autoScrollDistance = 0.f;
    int _pageSize = 0;
    float _autoScrollSpeed = 0.f;
    float _autoScrollTarget = 0.f; // axis position where the auto-scroll lands
    engine::Vec2 _scrollVelocity;
    engine::Vec2 _touchDownPosition;
    bool _inertia = true;
    bool _pageSnap = false;
    bool _movable = true;
    bool _dragging = false;
    bool _scrollRequestPending = false;
    int _framesWaited = 0;
    float _requestDuration = 0.f;
    bool _requestJump = false;
    int _requestTarget = 0; // 0 start, 1 end
    std::function<void(ScrollState, float)> _scrollListener;
    bool _layoutDirty = false;
    int _rows = 1;
    int _cols = 1;
    float _upperBound = 0.f;
    float _lowerBound = 0.f;
    float _marginTop = 0.f, _marginLeft = 0.f, _marginRight = 0.f, _marginBottom = 0.f;
    float _hSpace = 0.f;
    float _vSpace = 0.f;
    Adapter* _adapter = nullptr; // retained
    engine::Size _viewSize;
    engine::Layer* _container = nullptr; // a child
    engine::Vector<engine::Node*> _cells;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    Direction _direction = VERTICAL;
    // Set until the first step of an auto-scroll reports its start.
    bool _autoScrollFirstStep = true;
};
