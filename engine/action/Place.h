#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;

protected:
    Place() = default;
    Vec2 _position;
};

} // namespace engine
