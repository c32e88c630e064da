/*
 * Shifts a node's colour by signed amounts per channel. startWithTarget() has to come before
 * update(), because it records the colour the shift is measured from. Updates start from that
 * recorded colour and the current progress, not from the previous result, so rounding does not
 * build up.
 */
#include "engine/action/TintBy.h"

#include "engine/base/Create.h"
#include "engine/action/ChannelStep.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t shift(uint8_t from, int16_t delta, float t)
{
    return channelStep(from, static_cast<float>(delta), t);
}
} // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new TintBy();
    return autoreleaseOrDelete(action,
                               action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    ActionInterval::initWithDuration(duration);
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target ? target->getColor() : Color3B::WHITE;
}

void TintBy::update(float t)
{
    if (!_target) return;
    _target->setColor(Color3B(shift(_from.r, _deltaR, t), shift(_from.g, _deltaG, t),
                              shift(_from.b, _deltaB, t)));
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const
{
    // Unary minus turns an int16_t into an int, so the results are cast back; a delta of 30
    // becomes -30.
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

} // namespace engine
