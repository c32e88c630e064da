#pragma once
// An endless horizontal carousel: a clipped row of equal-width slots that follows the finger
// and wraps, so that an item leaving one end comes back at the other. A released drag coasts
// (the last step x0.9 a frame); with snap on, the item nearest the focus x is then brought to
// it (3 units a frame); scrollToItem brings an item there at a speed that takes the given time.
// A tap on an item is reported with its 1-based position. Items are direct children, laid out
// at the next draw: slot i's centre at (slot width x (i + 0.5), height / 2), except the last
// item, which waits just left of the first. Wrapping needs two items; a single item is laid
// out and scrolls without wrapping.

#include "engine/base/Vector.h"
#include "engine/scene/LayerColor.h"

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class CircularAdapter;

class CircularScrollView : public engine::LayerColor {
public:
    static CircularScrollView* create(const engine::Size& viewSize);
    virtual bool initWithSize(const engine::Size& viewSize);

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return _viewSize; }
    // A node the carousel already holds is not added again.
    void addItem(engine::Node* node);
    void addItem(const engine::Vector<engine::Node*>& nodes);
    void removeItem(engine::Node* node);
    const engine::Vector<engine::Node*>& getItems() const { return _items; }
    // Retains the new adapter, releases the old one.
    void setAdapter(CircularAdapter* adapter);
    CircularAdapter* getAdapter() const { return _adapter; }
    void setTouchEnable(bool enabled);

    // index is 1-based; its whole part names the item. Seconds.
    void scrollToItem(float index, float duration);
    void scrollToFirst(float duration) { scrollToItem(1.f, duration); }
    void scrollToLast(float duration) { scrollToItem(float(_items.size()), duration); }

    // The x (carousel coordinates) that snap and scrollToItem bring an item to; until set, the
    // centre of the first slot.
    void setFocusX(float x);
    float getFocusX() const;
    void setSnapEnable(bool on) { _snapOn = on; }
    void setInertiaEnable(bool on) { _inertiaOn = on; }
    void setItemSpacing(float spacing);
    engine::Node* getFocusedItem() const { return _focusedItem; }
    const engine::Size& getSlotSize() const { return _slotSize; }
    float getLowerLimit() const { return _lowerLimit; }
    float getUpperLimit() const { return _upperLimit; }
    float getCycleLength() const { return _cycleLength; }

    void setOnItemClick(std::function<void(CircularScrollView*, long)> callback) { _onItemClick = std::move(callback); }
    void setMoveCallback(std::function<void()> callback) { _moveCallback = std::move(callback); }

    // The visible rectangle in world coordinates.
    engine::Rect getViewRect() const;
    // Lays the items out now when they changed.
    void layoutIfNeeded();
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void cleanup() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    CircularScrollView() = default;
    ~CircularScrollView() override;

    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch*) {}

    void doLayout();
    void moveItems(const engine::Vec2& delta);
    void decelerateScrolling(float dt);
    void autoAdjustPosition(float dt);
    engine::Vec2 countAdjustDelta();
    void autoScroll(float dt);
    // The pressed item while it is still one of the items.
    engine::Node* pressedItem() const;

    engine::Size _viewSize;
    engine::Size _slotSize;
    float _itemSpacing = 0.f;
    float _cycleLength = 0.f;
    bool _layoutDirty = true;
    bool _inertiaOn = true;
    bool _snapOn = false;
    engine::Node* _focusedItem = nullptr; // not retained; one of the items
    float _focusX = 0.f;
    bool _focusXSet = false;
    engine::Vec2 _snapDelta;
    bool _leftView = true;
    engine::Vec2 _velocity;
    float _movedDistance = 0.f;
    float _remaining = 0.f;
    engine::Node* _targetItem = nullptr; // not retained; checked against the items
    float _speed = 0.f;                  // units per second
    engine::Node* _pressedItem = nullptr; // not retained; checked against the items
    CircularAdapter* _adapter = nullptr;  // retained
    float _lowerLimit = 0.f;
    float _upperLimit = 0.f;
    engine::Vector<engine::Node*> _items;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::function<void(CircularScrollView*, long)> _onItemClick;
    std::function<void()> _moveCallback;
};
