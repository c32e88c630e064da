/*
 * Builds a FadeTo whose end opacity is fixed at 0; the inherited start and update do the fading.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

// Fades to 255, not back to the opacity the node had before.
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

} // namespace engine
