#pragma once
// A brush that paints only where a shape picture is not fully transparent, from a target
// picture or a flat colour. Stamp offsets are measured against the shape, so shape and target
// line up when both sit at the same place and have the same size.

#include "component/scribble/Scribble.h"

#include "engine/base/Color.h"

class ScribbleShape : public Scribble {
public:
    explicit ScribbleShape(engine::Sprite* brush);
    ~ScribbleShape() override;

    void setBrushShader() override;
    // An image target (the flat colour is switched off).
    void setTarget(engine::Sprite* target) override;
    // A flat colour target (components 0..1); a target sprite stays stored.
    void setTarget(const engine::Color4F& colour);
    // The shape sprite: stamps are placed against it.
    engine::Sprite* getTarget() override;

    // A sprite on the shape's texture already changes nothing; null is refused.
    void setShape(engine::Sprite* shape);
    void setShapeTexture(engine::Sprite* shape);

protected:
    bool isReadyToPaint() override;

private:
    engine::Sprite* _shape = nullptr;
};
