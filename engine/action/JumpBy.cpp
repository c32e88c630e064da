/*
 * Moves a node along a chain of parabolic hops added to a straight offset. The start position is
 * captured when the action starts, and each update adds offsetAt(t) to it after shifting it by
 * what others moved the node.
 */
#include "engine/action/JumpBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* action = new JumpBy();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps)
{
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    _height = height;
    // At least one hop, so 0 or a negative count acts as 1.
    _jumps = jumps < 1 ? 1 : jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target ? target->getPosition() : Vec2();
}

Vec2 JumpBy::offsetAt(float t) const
{
    // Each hop is the parabola 4h·f·(1−f) over its fraction f: 0 at both ends, h at the top.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.f);
    // Keeps the node on the ground if t goes past 1: with 2 jumps, t = 1.05 would otherwise give
    // hop 0.1 and lift it by 0.36 of the height.
    if (t >= 1.f) hop = 0.f;
    // With 2 jumps and height 40, t = 0.25 gives hop 0.5 and so the full 40, plus a quarter of
    // _delta.y.
    const float y = _height * 4.f * hop * (1.f - hop) + _delta.y * t;
    return Vec2(_delta.x * t, y);
}

void JumpBy::update(float t)
{
    if (!_target) return;
    // Must run before the new position is set, as the gap to _previous is what others moved the
    // node by.
    _start += _target->getPosition() - _previous;
    const Vec2 position = _start + offsetAt(t);
    _target->setPosition(position);
    _previous = position;
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

} // namespace engine
