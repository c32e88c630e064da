/*
 * Sets a stored X flip on the target sprite; the value is absolute, not a toggle, so running it
 * twice changes nothing more.
 */
#include "engine/action/FlipX.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped)
{
    auto* action = new FlipX();
    return autoreleaseOrDelete(action, action->initWithFlip(flipped));
}

bool FlipX::initWithFlip(bool flipped)
{
    _flipped = flipped;
    return true;
}

void FlipX::update(float)
{
    // The cast also gives null for a null target.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

FlipX* FlipX::clone() const { return FlipX::create(_flipped); }

// Sets the opposite value and doesn't restore the earlier one: a sprite already flipped before
// FlipX(true) ends unflipped.
FlipX* FlipX::reverse() const { return FlipX::create(!_flipped); }

} // namespace engine
