#pragma once

#include "engine/action/JumpBy.h"

namespace engine {

// Jumps from where the node is at the start to a position; it ends exactly there.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

protected:
    JumpTo() = default;
    Vec2 _end;
};

} // namespace engine
