#pragma once
// A wheel menu: items on a circle round the menu's origin, spun by the finger. After release
// the wheel coasts, slowing at 800 units/s^2 (a unit of speed turns it 1/5 degree a second),
// then snaps so that an item lies exactly at the marker angle; the item at the marker is the
// selected one and is reported when it changes. A wheel with more items than fit round the
// circle (360 / step) shows one circle's worth and cycles items in and out as it turns.
//
// Each item carries its wheel position (0-based) as its tag and its angle (whole degrees,
// counter-clockwise from the menu's x axis) as its user data. Node rotation is clockwise, so
// an item of angle a is drawn at screen angle a - wheel rotation.

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
} // namespace engine

class UIRotateScrollPan : public engine::Node {
public:
    // The pictures pattern with %d replaced by first..last; a picture that does not load is
    // skipped. Null when step is not positive.
    static UIRotateScrollPan* create(const std::string& pattern, float radius, float step, int first, int last);
    static UIRotateScrollPan* create(engine::Vector<engine::Node*>& items, float radius, float step);
    bool initWithFileNames(const std::string& pattern, float radius, float step, int first, int last);
    bool initWithItems(engine::Vector<engine::Node*>& items, float radius, float step);

    void setBg(const std::string& path, const engine::Vec2& position);
    void setMarkerDegree(float degrees) { _markerDegree = degrees; }
    void setRotateEventCallBack(std::function<void(engine::Ref*, int)> callback) { _onRotate = std::move(callback); }
    // Coasts from that start speed in the direction of the last drag step.
    void autoRotateWithSpeed(float speed);

    // The angle (whole degrees) an item of the wheel carries.
    static int angleOf(const engine::Node* item);

    engine::Node* getWheel() const { return _wheel; }
    engine::Sprite* getBg() const { return _bg; }
    int getItemCount() const { return _itemCount; }
    int getShownCount() const { return _shownCount; }
    int getSelectedIndex() const { return _selectedIndex; }
    bool isAutoTurning() const { return _autoTurning; }
    float getStartSpeed() const { return _startSpeed; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    UIRotateScrollPan() = default;

    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled();

    void placeItem(engine::Node* item, int angle) const;
    void _autoScrollAfterRelease(float dt);
    void _stopAutoScroll();
    void _scrollToMaker();
    void _updateItemsVisible();
    void _updateMakerSelected();

    engine::Node* _wheel = nullptr;   // a child
    engine::Sprite* _bg = nullptr;    // a child, or none
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::function<void(engine::Ref*, int)> _onRotate;
    float _radius = 0.f;
    float _step = 0.f; // degrees
    int _itemCount = 0;
    int _shownCount = 0;
    float _markerDegree = 0.f;
    int _selectedIndex = 0;
    engine::Vec2 _lastLocation;
    bool _clockwise = false; // the last drag step turned the wheel clockwise
    bool _autoTurning = false;
    bool _touching = false;
    float _heldTime = 0.f;   // seconds
    float _elapsed = 0.f;    // seconds of the current coast
    float _startSpeed = 0.f; // units per second
    float _deceleration = -800.f;
};
