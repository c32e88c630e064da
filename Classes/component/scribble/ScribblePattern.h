#pragma once
// A brush that paints only where a pattern picture has one chosen colour (within a tolerance
// on the 0..255 scale, never under one step), from a target picture or a flat colour. Stamp
// offsets are measured against the pattern.

#include "component/scribble/Scribble.h"

#include "engine/base/Color.h"

class ScribblePattern : public Scribble {
public:
    explicit ScribblePattern(engine::Sprite* brush);
    ~ScribblePattern() override;

    void setBrushShader() override;
    void setTarget(engine::Sprite* target) override;
    void setTarget(const engine::Color4F& colour);
    // The pattern sprite: stamps are placed against it.
    engine::Sprite* getTarget() override;

    // A sprite on the pattern's texture already changes nothing; null is refused.
    void setPattern(engine::Sprite* pattern);
    // Nearest sampling, clamped to the edge, then the pattern uniforms.
    void setPatternTexture(engine::Sprite* pattern);
    void setTolerance(int tolerance);
    void setPatternColor(const engine::Color4F& colour);

protected:
    bool isReadyToPaint() override;

private:
    engine::Sprite* _pattern = nullptr;
};
