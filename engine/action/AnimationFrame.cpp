/*
 * Pairs a picture with its length; init() refuses a null picture, and create() then deletes the
 * object and returns null.
 */
#include "engine/action/AnimationFrame.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    auto* frame = new AnimationFrame();
    return autoreleaseOrDelete(frame, frame->init(spriteFrame, delayUnits));
}

bool AnimationFrame::init(SpriteFrame* spriteFrame, float delayUnits)
{
    if (!spriteFrame) return false;
    _spriteFrame.reset(spriteFrame);
    _delayUnits = delayUnits;
    return true;
}

// The copy refers to the same SpriteFrame; only the delay units are its own.
AnimationFrame* AnimationFrame::clone() const { return AnimationFrame::create(_spriteFrame.get(), _delayUnits); }

} // namespace engine
