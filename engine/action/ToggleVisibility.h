/*
 * Declares an instant action with no settings, whose result depends on the node's state when it is
 * updated.
 */
#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;

protected:
    ToggleVisibility() = default;
};

} // namespace engine
