#pragma once
// A canvas that paints along touches by itself: a one-finger listener at fixed priority 1 (it
// hears a touch after the scene's own listeners, and only when none of them kept it) stamps at
// the touch, along every move and at the release. Disabled, it lets new touches pass; a touch
// it already holds paints to its end. The listener lives as long as the canvas, on stage or not.

#include "component/scribble/ScribbleNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    void enable() { _enabled = true; }
    void disable() { _enabled = false; }
    bool isEnabled() const { return _enabled; }

protected:
    ScribbleTouchNode() = default;
    explicit ScribbleTouchNode(std::unique_ptr<Scribble> scribble);
    ~ScribbleTouchNode() override;
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

private:
    // Owners enable or disable a canvas right after making it; until then it paints.
    bool _enabled = true;
    bool _paintOnBegan = true;
    bool _paintOnMoved = true;
    bool _paintOnEnded = true;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
