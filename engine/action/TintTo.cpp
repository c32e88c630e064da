/*
 * Moves a node's colour to a fixed one. The starting colour is read in startWithTarget(), so
 * running the same action again begins from whatever colour the node has by then.
 */
#include "engine/action/TintTo.h"

#include "engine/base/Create.h"
#include "engine/action/ChannelStep.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // The difference is taken in float so that it can be negative: from 200 to 50 gives -150,
    // which a uint8_t could not hold.
    return channelStep(from, static_cast<float>(to) - from, t);
}
} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new TintTo();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, color));
}

bool TintTo::initWithDuration(float duration, const Color3B& color)
{
    ActionInterval::initWithDuration(duration);
    _to = color;
    return true;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target ? target->getColor() : Color3B::WHITE;
}

void TintTo::update(float t)
{
    if (!_target) return;
    _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

} // namespace engine
