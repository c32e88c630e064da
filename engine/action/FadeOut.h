#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades to fully transparent from the node's opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine
