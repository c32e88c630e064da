#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes the node's colour from its colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    TintTo() = default;
    Color3B _to;
    Color3B _from;
};

} // namespace engine
