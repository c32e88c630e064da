#pragma once
// The base of a popup: a dimming layer over the screen and a content layer that grows out of
// an origin point the first time the popup enters the stage. Subclasses put their widgets into
// the content layer, call dismissEffect when they close and remove themselves afterwards.
// The popup does not take touches by itself.

#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
}

class PopBaseLayer : public engine::Layer {
public:
    static PopBaseLayer* create();
    bool init() override;

    // The point the content grows out of: p less half the content layer's size, or (0, 0)
    // when p is (0, 0).
    void setOriginPos(const engine::Vec2& p);
    const engine::Vec2& getOriginPos() const { return _originPos; }

    void onEnter() override;
    // Content to full size at (0, 0) and the dim to 120 over 0.5 s.
    virtual void showEffect();
    // The reverse over 0.5 s: the dim fades out, the content shrinks back to the origin.
    virtual void dismissEffect();

    engine::LayerColor* getDimLayer() const { return _dimLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    bool isShown() const { return _shown; }

protected:
    PopBaseLayer() = default;

    engine::LayerColor* _dimLayer = nullptr; // a child
    engine::Layer* _contentLayer = nullptr;  // a child
    engine::Vec2 _originPos;
    bool _shown = false;
};
