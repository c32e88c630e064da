#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Sets a sprite's Y flip; on a node that is not a sprite it does nothing.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool initWithFlip(bool flipped);

    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

protected:
    FlipY() = default;
    bool _flipped = false;
};

} // namespace engine
