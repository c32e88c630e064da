/*
 * Builds a FadeTo whose end opacity is fixed at 255 and pairs it with FadeOut as its reverse.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    return autoreleaseOrDelete(action, action->initWithDuration(duration, 255));
}

// FadeTo::clone would return a plain FadeTo and lose this class's reverse().
FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

} // namespace engine
