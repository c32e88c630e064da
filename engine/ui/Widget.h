#pragma once
// The base of every UI widget: touch handling with a per-widget callback (began, moved,
// ended, canceled) and a click callback, bright and touch-enabled flags, a hit test against
// its own rectangle and its clipping parents, a layout parameter (margins against the
// parent's edges) and internal renderers that are drawn with the widget but are not children.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}

namespace engine::ui {

class LayoutComponent;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    // A touch-enabled widget claims touches that begin on it (and swallows them).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A dimmed widget shows its disabled look; it still takes touches while touch-enabled.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Enabled widgets react to touches; a disabled one also looks disabled.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isHighlighted() const { return _highlighted; }
    // A scroll view un-highlights a pressed child once the finger drags, so it ends cancelled.
    void setHighlighted(bool highlighted);
    void setSwallowTouches(bool swallow);

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }

    // True when the world point lies in the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True unless a clipping ancestor cuts the point away.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // The margins and edges of this widget inside its parent (made on first use).
    LayoutComponent* getLayoutParameter();

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // The internal renderers draw at the widget's global z.
    void setGlobalZOrder(float globalZOrder) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Where the current touch began and is now (world space).
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }

protected:
    Widget();
    ~Widget() override;

    // Internal renderers (pictures, labels) are drawn in the widget's space, in z order,
    // before its own children of z >= 0, and are not part of getChildren().
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child);
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

    virtual void onSizeChanged() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void refreshPressState();

    // Hooks of a finished touch; subclasses (check box) act before the callback.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void pushTouchEvent(TouchEventType type);

    // Lets an ancestor (a scroll view) see the touches its children claimed.
    // By default a widget passes it on to its own widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void propagateToParents(TouchEventType type, Widget* sender, Touch* touch);
    bool isAncestorsVisible() const;
    void registerTouchListener();

    bool _touchEnabled = false;
    bool _bright = true;
    bool _enabled = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    Vector<Node*> _protectedChildren;
};

} // namespace engine::ui
