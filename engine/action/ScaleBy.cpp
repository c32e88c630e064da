/*
 * Reuses ScaleTo with its end fields read as factors: only the deltas are worked out differently,
 * and the inherited update applies them.
 */
#include "engine/action/ScaleBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleBy();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target)
{
    // Runs first to read the start scale; the deltas it sets treat the factors as end scales and
    // are replaced below.
    ScaleTo::startWithTarget(target);
    // _endX/_endY hold the factors here.
    _deltaX = _startX * _endX - _startX;
    // A start of 2 and a factor of 3 give a delta of 4, so the scale ends at 6.
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::reverse() const
{
    // The reciprocal undoes a factor: 4 becomes 0.25. A factor of 0 has none, so 0 is used to
    // avoid dividing by it.
    return ScaleBy::create(_duration, _endX != 0.f ? 1.f / _endX : 0.f,
                           _endY != 0.f ? 1.f / _endY : 0.f);
}

} // namespace engine
