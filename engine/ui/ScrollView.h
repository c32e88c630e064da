#pragma once
// The widget scroll view: a clipped panel over a larger inner container that the finger drags
// (with inertia and bounce) and that scrolls to its ends over a time, optionally easing out.
// Children added to the view go into the inner container. Widgets inside it keep working: a
// drag that starts on a button scrolls and ends the button's touch as cancelled.

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }

    // Over `time` seconds; attenuated: easing out towards the end.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void jumpToTop() { scrollToTop(0.f, false); }
    void jumpToBottom() { scrollToBottom(0.f, false); }
    void jumpToLeft() { scrollToLeft(0.f, false); }
    void jumpToRight() { scrollToRight(0.f, false); }
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Vector<Node*>& getChildren() const override;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    ScrollView() = default;
    void onSizeChanged() override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    Vec2 minOffset() const;  // most negative inner position
    Vec2 clampOffset(const Vec2& p) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void step(float dt);
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    void handleRelease();

    Layout* _inner = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;

    bool _autoScrolling = false;
    bool _attenuated = false;
    Vec2 _autoFrom, _autoTo;
    float _autoTime = 0.f, _autoElapsed = 0.f;
    bool _pressed = false;
    bool _dragging = false;
    Vec2 _velocity;  // design units per frame of the last drag step
    bool _inertia = false;
};

} // namespace engine::ui
