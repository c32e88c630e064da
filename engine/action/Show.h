/*
 * Declares an instant action that holds no settings, so clone() has nothing to carry over.
 */
#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

} // namespace engine
