/*
 * Writes a fixed Y flip to the target sprite on update, whatever the flip was before.
 */
#include "engine/action/FlipY.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped)
{
    auto* action = new FlipY();
    return autoreleaseOrDelete(action, action->initWithFlip(flipped));
}

bool FlipY::initWithFlip(bool flipped)
{
    _flipped = flipped;
    return true;
}

void FlipY::update(float)
{
    // A null target and a node of another type both fail the cast and are skipped.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}

FlipY* FlipY::clone() const { return FlipY::create(_flipped); }

// Built from the negated flag alone, since the sprite's earlier flip is not recorded anywhere.
FlipY* FlipY::reverse() const { return FlipY::create(!_flipped); }

} // namespace engine
