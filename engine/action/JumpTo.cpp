/*
 * Turns a jump to a fixed point into a JumpBy by working out the offset once the start position is
 * known.
 */
#include "engine/action/JumpTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    // This stores the position as _delta for now; startWithTarget replaces it with the real
    // offset.
    const bool ok = action->initWithDuration(duration, position, height, jumps);
    action->_end = position;
    return autoreleaseOrDelete(action, ok);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs the _start that JumpBy::startWithTarget has just read.
    _delta = _end - _start;
}

void JumpTo::update(float t)
{
    if (!_target) return;
    // Doesn't use _previous, so moves made by others are overwritten, unlike in JumpBy.
    _target->setPosition(t == 1.f ? _end : _start + offsetAt(t));
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _end, _height, _jumps); }

} // namespace engine
