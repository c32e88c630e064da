#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Sets a sprite's X flip; on a node that is not a sprite it does nothing.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool initWithFlip(bool flipped);

    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

protected:
    FlipX() = default;
    bool _flipped = false;
};

} // namespace engine
