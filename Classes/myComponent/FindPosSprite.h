#pragma once
// A sprite the finger can drag around inside the visible area; it logs its position when
// released (to place things by hand) and tells its callbacks of moves and the release.

#include "engine/scene/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class SpriteFrame;
class Touch;
} // namespace engine

class FindPosSprite : public engine::Sprite {
public:
    // With touch handling; null when the picture does not load.
    static FindPosSprite* create(const std::string& path);
    // Without touch handling.
    static FindPosSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // A swallowing listener; the allowed area becomes (0, 0) to the visible size.
    void initTouchEvent();
    void setEnable(bool enabled) { _enabled = enabled; }
    void setMoveCallback(std::function<void(engine::Ref*)> callback) { _moveCallback = std::move(callback); }
    void setEndCallback(std::function<void(engine::Ref*)> callback) { _endCallback = std::move(callback); }

protected:
    FindPosSprite() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool _enabled = true;
    bool _touched = false;
    int _savedZOrder = 0;
    engine::Rect _allowedArea;
    std::function<void(engine::Ref*)> _touchDownCallback;
    std::function<void(engine::Ref*)> _moveCallback;
    std::function<void(engine::Ref*)> _endCallback;
    // When set, it takes the release instead of the end callback, and moves are left to it.
    std::function<void(engine::Ref*)> _replacingCallback;
};
