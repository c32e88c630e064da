/*
 * Declares a relative tint; its deltas are signed 16-bit because a full swing between 0 and 255 in
 * either direction does not fit in 8 bits.
 */
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Adds signed amounts to the node's colour channels (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    // Read from the target at the start and left unchanged by update().
    Color3B _from;
};

} // namespace engine
