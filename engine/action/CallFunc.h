#pragma once

#include "engine/action/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once: run alone, at the next action update after runAction (never inside
// runAction itself); inside a sequence or repeat, when it is reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool initWithFunction(const std::function<void()>& function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;
    std::function<void()> _function;
};

} // namespace engine
