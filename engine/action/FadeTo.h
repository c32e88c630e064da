#pragma once

#include "engine/action/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the node's opacity from its value at the start to the given one (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo() = default;
    uint8_t _to = 255;
    uint8_t _from = 255;
};

} // namespace engine
