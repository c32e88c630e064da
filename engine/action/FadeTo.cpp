/*
 * Fades a node by reading its opacity when the action starts and setting a step between that and
 * the end value on each update.
 */
#include "engine/action/FadeTo.h"

#include "engine/base/Create.h"
#include "engine/action/ChannelStep.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here and not in create, so that in a sequence the fade begins from what earlier actions
    // left.
    _from = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t)
{
    if (!_target) return;
    // The difference can be negative: from 200 to 50 it is -150.
    _target->setOpacity(channelStep(_from, static_cast<float>(_to) - _from, t));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

} // namespace engine
