#pragma once
// A full-screen colour layer that swallows every touch, shown and hidden by scaling or by
// sliding up from below the screen.

#include "engine/scene/LayerColor.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

class PopLayer : public engine::LayerColor {
public:
    static PopLayer* create(const engine::Color4B& color);

    virtual bool init(const engine::Color4B& color);
    void onEnter() override { LayerColor::onEnter(); }
    void onExit() override { LayerColor::onExit(); }

    void showWithScale(float duration);
    void HideWithScale(float duration);
    // Ignored while a slide-in is shown and not yet hidden.
    void showWithMove(float duration);
    void HideWithMove(float duration);

    void setTouchCallback(std::function<void(PopLayer*)> fn) { _touchCallback = std::move(fn); }
    bool canShow() const { return _canShow; }

protected:
    PopLayer() = default;

private:
    bool touchBegan(engine::Touch* touch, engine::Event* event);

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::Size _size;
    bool _canShow = true;
    std::function<void(PopLayer*)> _touchCallback;
};
