#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades to fully opaque from the node's opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace engine
