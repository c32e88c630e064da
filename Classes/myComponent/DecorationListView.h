#pragma once
// A carousel from which an item can be dragged out upwards as a loose copy: a touch that
// starts on an item and first heads up (60 to 120 degrees from the positive x axis) drags a
// copy of the item's picture, shown in the carousel's grandparent at local z 1000, and drops
// it when the finger lifts; any other first direction scrolls the carousel. Touches that
// start between items, or on an item the drag test refuses, pass to the nodes below.

#include "myComponent/CircularScrollView.h"

#include <functional>

namespace engine {
class Sprite;
}

class DecorationListView : public CircularScrollView {
public:
    using DragTest = std::function<bool(long, const engine::Vec2&)>;
    using DragCall = std::function<void(long, const engine::Vec2&)>;

    static DecorationListView* create(const engine::Size& viewSize);

    // Index is 1-based, the location in world coordinates. No test allows every drag.
    void setDragPermission(DragTest test) { _canDrag = std::move(test); }
    // The copy's position (grandparent coordinates) while it is dragged, and where it is dropped.
    void setDragMoveCallback(DragCall call) { _onDragMove = std::move(call); }
    void setDropCallback(DragCall call) { _onDrop = std::move(call); }

    // Forgets the drag copy (chosen index 0) and takes it off the screen.
    void removeSelectedSprite();
    engine::Sprite* getDragCopy() const { return _dragCopy; }
    bool isDraggingOut() const { return _draggingOut; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    DecorationListView() = default;
    ~DecorationListView() override;

    // The copy at the touch's place in the grandparent, hidden; false when none can be made.
    bool makeDragCopy(engine::Node* item, const engine::Vec2& location);
    void finishTouch(engine::Touch* touch, engine::Event* event, bool cancelled);

    engine::Vec2 _touchStart;
    bool _draggingOut = false;
    engine::Sprite* _dragCopy = nullptr; // retained while it exists
    long _chosenIndex = 0;
    DragTest _canDrag;
    DragCall _onDragMove;
    DragCall _onDrop;
};
