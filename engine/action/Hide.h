/*
 * Declares an instant action without parameters that hides its node.
 */
#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    // Typed as ActionInstant because the result is a Show, not a Hide.
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

} // namespace engine
