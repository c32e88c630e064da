#pragma once
// A gem or decoration lying on a nail. One finger moves it; a second finger (anywhere) pinches
// it between the scale limits and turns it around the first finger. While it is held a faint
// copy of it is drawn above everything (so it shows where the nail outline clips it), and it is
// let go through the delete callback when released with no overlap with the active area. Only
// one decoration of the whole game is held at a time (main thread only).

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
} // namespace engine

class NailDecoSprite : public engine::Sprite {
public:
    // True while any decoration is held.
    static bool isHasDecoSelect;

    static NailDecoSprite* create(const std::string& imagePath);

    virtual bool init(const std::string& imagePath);
    virtual float getMinScale() const { return _minScale; }
    virtual void setMinScale(float scale) { _minScale = scale; }
    virtual float getMaxScale() const { return _maxScale; }
    virtual void setMaxScale(float scale) { _maxScale = scale; }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);
    // Removes every listener the dispatcher holds for this node; enabling adds the decoration's
    // own swallowing one-by-one listener.
    virtual void setTouchEnable(bool enable);

    void onEnter() override { Sprite::onEnter(); }
    // A decoration that leaves the stage while held lets go of its touches and of the
    // game-wide held flag: no end or cancel may reach it any more.
    void onExit() override;

    // The area (world coordinates) the decoration must overlap when released.
    void setactiveRect(const engine::Rect& rect) { _activeRect = rect; }
    // When set, asked at release in place of the copied rectangle, so the area follows its
    // owner (moved nail, new nail form).
    void setActiveRectSource(std::function<engine::Rect()> source) { _activeRectSource = std::move(source); }
    engine::Rect getActiveRect() const { return _activeRectSource ? _activeRectSource() : _activeRect; }
    // The on-screen rectangle: world origin, size times the scales of the decoration and its
    // ancestors (negative scales flipped into the origin).
    engine::Rect getViewRect() const;

    const std::string& getImagePath() const { return _imagePath; }
    engine::Sprite* getHighlight() const { return _highlight; }
    bool isHeld() const { return !_touches.empty(); }
    size_t getTouchCount() const { return _touches.size(); }

    // Called with this decoration when it is released completely off the active area.
    std::function<void(NailDecoSprite*)> deleteCallback;

protected:
    NailDecoSprite() = default;
    ~NailDecoSprite() override;

private:
    void initData(const std::string& imagePath);
    // Moves the anchor under the world point without moving the decoration on screen.
    void achorMagic(const engine::Vec2& worldPoint);
    // The bounding box with its origin in world coordinates.
    engine::Rect worldBox() const;
    bool removeTouch(engine::Touch* touch);
    void letGo();

    float _minScale = 0.3f;
    float _maxScale = 1.2f;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::vector<engine::RefPtr<engine::Touch>> _touches;
    float _startDistance = 0.f;
    float _startScale = 1.f;
    float _startAngle = 0.f;    // radians
    float _startRotation = 0.f; // degrees
    engine::Sprite* _highlight = nullptr;
    std::string _imagePath;
    engine::Rect _activeRect;
    std::function<engine::Rect()> _activeRectSource;
};
