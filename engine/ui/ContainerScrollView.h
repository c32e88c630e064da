#pragma once
// A scroll view around a container node: the container moves under a fixed view rectangle
// by touch dragging (with inertia and bounce past the ends) or by setting its content offset,
// at once or animated (a new animation replaces the running one; a drag stops it). A
// delegate hears of every scroll. The view clips to its rectangle; children of the container
// outside the container's own size are still drawn, so pictures beyond its ends show while
// the content bounces.

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class ContainerScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static ContainerScrollView* create();
    // A null container gets an empty node.
    static ContainerScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // The visible rectangle, from the view's bottom-left corner.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    Node* getContainer() const { return _container; }
    void setContainer(Node* container);
    // The scrolled extent: the container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Not owned.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // The container's position. Without bounce the offset is kept inside the bounds.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves there over `duration` seconds, stopping at the bounds; replaces a running animation.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    bool isAnimatingOffset() const { return _animating; }
    void stopAnimatedContentOffset();
    // The offsets that show the far end (minimum) and the start (maximum).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void cleanup() override;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

protected:
    ContainerScrollView() = default;
    ~ContainerScrollView() override;

    Vec2 clampOffset(const Vec2& offset) const;
    void applyOffset(const Vec2& offset);
    void stepAnimation(float dt);
    void stepDeceleration(float dt);
    void relocateContainer(bool animated);
    bool isTouchInView(const Touch* touch) const;
    void registerTouchListener();

    Size _viewSize;
    Node* _container = nullptr;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    bool _touchEnabled = true;
    ScrollViewDelegate* _delegate = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    int _touchId = -1;
    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _scrollDistance;

    bool _animating = false;
    Vec2 _animationFrom;
    Vec2 _animationTo;
    float _animationDuration = 0.f;
    float _animationElapsed = 0.f;
    bool _decelerating = false;
};

} // namespace engine
