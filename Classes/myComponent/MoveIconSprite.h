#pragma once
// An icon that jumps under the finger at touch-down and follows it, and reports when its
// response point (a point of the icon in fractions of its size) enters, moves inside, leaves
// or is dropped into one of a list of target rectangles in world coordinates. Touches are not
// swallowed: what lies below hears them too.

#include "engine/base/Map.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Bone;
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class MoveIconSprite : public engine::Sprite {
public:
    enum class TouchEventType { MOVED = 1, ENDED = 2, ENDED_INSIDE = 3, ENDED_OUTSIDE = 4, CANCELLED = 5 };
    enum class RectEventType { ENTER = 0, MOVE_INSIDE = 1, RESPONSE = 2, DROP = 3, LEAVE = 4 };

    // Null when the picture does not load.
    static MoveIconSprite* create(const std::string& path);

    // Assigned by the caller; either may stay empty.
    std::function<void(MoveIconSprite*, TouchEventType)> touchEventCallback;
    std::function<void(MoveIconSprite*, int, RectEventType)> rectEventCallback;

    // (-1, -1): none; the icon then moves by the finger's steps.
    virtual const engine::Vec2& getDragPoint() const { return _dragPoint; }
    virtual void setDragPoint(const engine::Vec2& point) { _dragPoint = point; }
    virtual bool getDragAble() const { return _dragAble; }
    virtual void setDragAble(bool able) { _dragAble = able; }
    virtual const std::string& getData() const { return _data; }
    virtual void setData(const std::string& data) { _data = data; }
    virtual bool getEventAble() const { return _eventAble; }
    virtual void setEventAble(bool able) { _eventAble = able; }
    // Every (count + 1)-th move inside a rectangle is a response.
    virtual int getResponsCount() const { return _responsCount; }
    virtual void setResponsCount(int count) { _responsCount = count; }
    // Reset to the anchor point each time the icon enters the stage.
    virtual const engine::Vec2& getResponsePoint() const { return _responsePoint; }
    virtual void setResponsePoint(const engine::Vec2& point) { _responsePoint = point; }
    virtual bool init(const std::string& path);

    // A rectangle equal to one in the list is refused (logged). A rect id is a position in
    // the list.
    void addResponseRect(const engine::Rect& rect);
    // The node's world bounding box; the node is remembered under its rect id.
    void addResponseRectByNode(engine::Node* node);
    // The bone's display in world coordinates, sized by the bone's world scale.
    void addResponseRectByBone(engine::Bone* bone);
    bool isContainRect(const engine::Rect& rect) const;
    // The first rectangle containing the point, or -1.
    int isInRect(const engine::Vec2& point) const;
    // The response point in world coordinates (scale and rotation aside).
    engine::Vec2 getJudgePosition() const;
    void removeAllRect();
    // Later ids move down by one; an id out of range logs and changes nothing.
    void removeRectById(int id);
    engine::Node* getRectNodeById(int id) const { return _rectNodes.at(id); }
    void removeRectNodeById(int id) { _rectNodes.erase(id); }
    const std::vector<engine::Rect>& getResponseRects() const { return _responseRects; }

    void onEnter() override;
    void onExit() override;

protected:
    MoveIconSprite() = default;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCanceled(engine::Touch* touch, engine::Event* event);
    void reportTouch(TouchEventType type);
    void reportRect(int id, RectEventType type);
    // Appends unless an equal rectangle is there; the new id, or -1.
    int appendRect(const engine::Rect& rect);
    engine::Vec2 inParent(const engine::Vec2& world) const;

    engine::Vec2 _dragPoint{-1.f, -1.f};
    bool _dragAble = true;
    std::string _data;
    bool _eventAble = true;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    int _responsCount = 0;
    engine::Vec2 _responsePoint;
    bool _inside = false;
    int _currentRectId = -1;
    int _responsCounter = 0;
    engine::Vec2 _parentOrigin;
    std::vector<engine::Rect> _responseRects;
    engine::Map<int, engine::Node*> _rectNodes; // retained
};
