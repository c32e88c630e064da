#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {


// One picture of a frame animation and how long it shows, in delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    bool init(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    // Retains the frame.
    void setSpriteFrame(SpriteFrame* frame) { _spriteFrame.reset(frame); }
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }

    AnimationFrame* clone() const;

protected:
    AnimationFrame() = default;

private:
    RefPtr<SpriteFrame> _spriteFrame;
    float _delayUnits = 1.f;
};

} // namespace engine
