/*
 * Spins a ring of items by changing the rotation of their common parent, _wheel. touchBegan stops
 * a running coast, touchMoved turns the wheel and notes the direction, and touchEnded passes a
 * speed to autoRotateWithSpeed. From then on update does the work: it coasts or snaps, adds up the
 * held time, chooses and places the shown items, and reports the item at the marker. The last two
 * steps rely on the tags set in initWithItems and the angles stored by placeItem.
 */
#include "myComponent/UIRotateScrollPan.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

using namespace engine;

namespace {
const char* kTag = "UIRotateScrollPan";
constexpr int kWheelZ = 100;
constexpr float kTouchReach = 1.2f;  // touches count within this many radii of the centre
constexpr float kMinStep = 3.f;      // finger steps shorter than this are ignored
constexpr float kDragTurn = 10.f;    // a drag step of d units turns the wheel d / 10 degrees
constexpr float kMaxSpeed = 1000.f;  // release speed cap, units per second
constexpr float kSpeedToTurn = 5.f;  // a coast of speed v turns v / 5 degrees a second
constexpr float kRadiansPerDegree = 0.017453292f;

// The pattern with its first "%d" replaced by n (the pattern is not used as a format).
std::string pictureName(const std::string& pattern, int n)
{
    const size_t at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

// A C++ remainder takes the sign of the dividend: -1 % 20 is -1, which becomes 19 here. The
// modulus must be above 0.
int positiveMod(int value, int modulus)
{
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}
} // namespace

UIRotateScrollPan* UIRotateScrollPan::create(const std::string& pattern, float radius, float step, int first,
                                             int last)
{
    auto* menu = new (std::nothrow) UIRotateScrollPan();
    return autoreleaseOrDelete(menu, menu && menu->initWithFileNames(pattern, radius, step, first, last));
}

UIRotateScrollPan* UIRotateScrollPan::create(Vector<Node*>& items, float radius, float step)
{
    auto* menu = new (std::nothrow) UIRotateScrollPan();
    return autoreleaseOrDelete(menu, menu && menu->initWithItems(items, radius, step));
}

bool UIRotateScrollPan::initWithFileNames(const std::string& pattern, float radius, float step, int first,
                                          int last)
{
    Vector<Node*> items;
    for (int i = first; i <= last; ++i) {
        // A skipped picture leaves no gap, since positions are counted over the loaded items only.
        if (Sprite* picture = Sprite::create(pictureName(pattern, i))) items.pushBack(picture);
    }
    return initWithItems(items, radius, step);
}

bool UIRotateScrollPan::initWithItems(Vector<Node*>& items, float radius, float step)
{
    if (!Node::init()) return false;
    // Written as a negation so that NaN is refused too; step is used as a divisor below.
    if (!(step > 0.f)) {
        LOGE(kTag, "UIRotateScrollPan: step %f must be above 0 degrees", double(step));
        return false;
    }
    _radius = radius;
    _step = step;
    _wheel = Node::create();
    addChild(_wheel, kWheelZ);
    int position = 0;
    for (Node* item : items) {
        const float angle = float(position) * step;
        _wheel->addChild(item, 0, position);
        // The carried angle is cut to whole degrees: with step 22.5, position 1 is placed at 22.
        placeItem(item, int(angle));
        item->setVisible(angle >= 0.f && angle <= 360.f);
        ++position;
    }
    _itemCount = int(_wheel->getChildrenCount());
    // Rounded down to whole items: step 30 gives 12, step 50 gives 7.
    _shownCount = int(360.f / step);
    scheduleUpdate();
    return true;
}

// The user data is the number itself cast to a pointer, not an address, so it must not be
// dereferenced or used for other data on a wheel item.
int UIRotateScrollPan::angleOf(const Node* item)
{
    return item ? int(reinterpret_cast<intptr_t>(item->getUserData())) : 0;
}

void UIRotateScrollPan::placeItem(Node* item, int angle) const
{
    item->setUserData(reinterpret_cast<void*>(intptr_t(angle)));
    const float theta = float(angle) * kRadiansPerDegree;
    item->setPosition(Vec2(_radius * std::cos(theta), _radius * std::sin(theta)));
}

void UIRotateScrollPan::setBg(const std::string& path, const Vec2& position)
{
    // Once the sprite exists only its picture changes; the position argument then has no effect.
    if (_bg) {
        _bg->setTexture(path);
        return;
    }
    _bg = Sprite::create(path);
    if (!_bg) return; // the sprite loader has logged the missing picture
    addChild(_bg);
    _bg->setPosition(position);
}

void UIRotateScrollPan::autoRotateWithSpeed(float speed)
{
    _autoTurning = true;
    _startSpeed = speed;
    _elapsed = 0.f;
}

// --- Touch ----------------------------------------------------------------------------------

void UIRotateScrollPan::onEnter()
{
    Node::onEnter();
    // onExit resets this pointer, so each stay on the stage registers one listener.
    if (_touchListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _wheel);
    _touchListener = listener;
}

void UIRotateScrollPan::onExit()
{
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    Node::onExit();
}

bool UIRotateScrollPan::touchBegan(Touch* touch)
{
    // A node's visible flag covers that node alone, so the ancestors are checked as well.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    const Vec2 local = _wheel->convertToNodeSpace(touch->getLocation());
    // Only the distance from the centre counts, so the wheel's rotation does not matter: with
    // radius 100, touches up to 120 units away are taken.
    if (local.length() > kTouchReach * _radius) return false;
    _touching = true;
    _heldTime = 0.f;
    _lastLocation = touch->getLocation();
    _stopAutoScroll();
    return true;
}

void UIRotateScrollPan::touchMoved(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    const float d = _lastLocation.distance(location);
    // _lastLocation is left alone here, so short steps add up: two of 2 units in one direction
    // count as one of 4.
    if (d < kMinStep) return;
    const Vec2 centre = _wheel->convertToWorldSpace(Vec2::ZERO);
    const Vec2 before = _lastLocation - centre;
    const Vec2 now = location - centre;
    // A growing angle round the centre is a counter-clockwise drag, which is negative node
    // rotation. The amount depends on the step's length alone: 20 units turn the wheel 2 degrees.
    if (std::atan2(now.y, now.x) >= std::atan2(before.y, before.x)) {
        _wheel->setRotation(_wheel->getRotation() - d / kDragTurn); // counter-clockwise
        _clockwise = false;
    } else {
        _wheel->setRotation(_wheel->getRotation() + d / kDragTurn);
        _clockwise = true;
    }
    _lastLocation = location;
}

void UIRotateScrollPan::touchEnded(Touch* touch)
{
    _touching = false;
    const float distance = touch->getStartLocation().distance(touch->getLocation());
    // A finger that did not move gives no coast (however short the touch).
    float speed = 0.f;
    // 300 units in 0.5 s give 600; 100 units in 0.05 s would give 2000 and are capped at 1000.
    // _heldTime grows in update, so a touch that ends before the next update still has 0 and takes
    // the cap instead of dividing by zero.
    if (distance > 0.f) speed = _heldTime > 0.f ? std::min(distance / _heldTime, kMaxSpeed) : kMaxSpeed;
    LOGD(kTag, "%s : %s", "operator()", std::to_string(speed).c_str());
    _heldTime = 0.f;
    // Speed 0 is passed on as well: the next update finds that coast over and snaps the wheel to
    // the marker.
    autoRotateWithSpeed(speed);
}

// Starts no coast, so no snap follows and the wheel stays as it was turned.
void UIRotateScrollPan::touchCancelled()
{
    _touching = false;
    _heldTime = 0.f;
}

// --- Turning --------------------------------------------------------------------------------

void UIRotateScrollPan::update(float dt)
{
    // The order matters: the rotation is settled first, then items are shown and placed for it,
    // and the selection looks at visible items only.
    if (_autoTurning) _autoScrollAfterRelease(dt);
    if (_touching) _heldTime += dt;
    _updateItemsVisible();
    _updateMakerSelected();
}

void UIRotateScrollPan::_autoScrollAfterRelease(float dt)
{
    const float t0 = _elapsed;
    _elapsed += dt;
    if (_startSpeed + _deceleration * _elapsed > 0.f) {
        // Uses the speed at the middle of the frame, which is exact for constant slowing. From 600
        // with dt 0.1, the first frame turns (600 - 40) * 0.1 / 5 = 11.2 degrees; the whole coast
        // lasts about 600 / 800 = 0.75 s.
        const float turn = ((_startSpeed + _deceleration * (2.f * t0 + dt) / 2.f) * dt) / kSpeedToTurn;
        _wheel->setRotation(_wheel->getRotation() + (_clockwise ? turn : -turn));
        return;
    }
    _stopAutoScroll();
    _scrollToMaker();
}

void UIRotateScrollPan::_stopAutoScroll()
{
    _autoTurning = false;
    _startSpeed = 0.f;
    _elapsed = 0.f;
}

void UIRotateScrollPan::_scrollToMaker()
{
    const float rotation = _wheel->getRotation();
    // The shorter turn that brings an item to the marker. With marker 90, step 30 and rotation 50,
    // fmod(-140, 30) is -20, more than half a step, so 10 is taken instead; at rotation 60 the
    // item of angle 150 stands at 90.
    float r = std::fmod(-rotation - _markerDegree, _step);
    if (std::abs(r) > _step / 2.f) r = r <= 0.f ? r + _step : r - _step;
    _wheel->setRotation(rotation + r);
}

void UIRotateScrollPan::_updateItemsVisible()
{
    // When all items fit round the circle, none is cycled and the angles from initWithItems stand.
    if (_shownCount >= _itemCount) return;
    // c is the item within a step of screen angle 0, the middle of the shown window. With 20
    // items, step 30 and rotation 60, k is -2 and c is 2; the 12 shown items run from first = -4,
    // which is position 16, through 19 and 0 to 7.
    const int k = int(-_wheel->getRotation() / _step) % _itemCount;
    const int c = (_itemCount - k) % _itemCount;
    const int first = c - _shownCount / 2;
    Node* centreItem = _wheel->getChildByTag(c);
    const int centreAngle = angleOf(centreItem);
    for (Node* item : _wheel->getChildren()) item->setVisible(false);
    for (int i = 0; i < _shownCount; ++i) {
        const int j = positiveMod(first + i, _itemCount);
        Node* item = _wheel->getChildByTag(j);
        if (!item) continue;
        item->setVisible(true);
        // c keeps its angle and the others are laid out from it. Position times step would not do
        // after a full round: 20 items at 30 degrees span 600, not 360, so an item's angle changes
        // from lap to lap.
        if (j != c) placeItem(item, int(float(centreAngle) + float(first + i - c) * _step) % 360);
    }
}

void UIRotateScrollPan::_updateMakerSelected()
{
    for (int position = 0; position < _itemCount; ++position) {
        Node* item = _wheel->getChildByTag(position);
        if (!item || !item->isVisible()) continue;
        const int screen = positiveMod(int(float(angleOf(item)) - _wheel->getRotation()), 360);
        if (std::abs(float(screen) - _markerDegree) > _step / 2.f) continue;
        // The index starts at 0, so position 0 is not reported until another item has been
        // selected. It is set before the callback, which can therefore read the new value from
        // getSelectedIndex.
        if (position != _selectedIndex) {
            _selectedIndex = position;
            LOGD(kTag, "%s : %s", "_updateMakerSelected", (std::to_string(position) + " selected").c_str());
            if (_onRotate) _onRotate(this, position);
        }
        return;
    }
}
