/*
 * Scales x and y independently from the values read at the start. The deltas are computed once in
 * startWithTarget and update just applies them, which lets ScaleBy change their meaning without
 * its own update.
 */
#include "engine/action/ScaleTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

// One scale for both axes.
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    ActionInterval::initWithDuration(duration);
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target ? target->getScaleX() : 1.f;
    _startY = target ? target->getScaleY() : 1.f;
    // From 1 to 3 the delta is 2, so t = 0.5 sets a scale of 2.
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t)
{
    // startWithTarget accepts a null target and falls back to a scale of 1, but nothing is set
    // without a node.
    if (!_target) return;
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

} // namespace engine
