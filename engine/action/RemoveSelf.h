#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Removes the node from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    void update(float t) override;
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;
    bool _cleanup = true;
};

} // namespace engine
