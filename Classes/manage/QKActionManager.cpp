/*
 * Builds scale and fade actions from fixed or given times. The looping ones wrap a two-step
 * sequence in RepeatForever, so they run until the caller stops them; the jelly wobble is a plain
 * sequence that ends by itself.
 */
#include "manage/QKActionManager.h"

#include "engine/action/EaseBack.h"
#include "engine/action/EaseRate.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"

using namespace engine;

Action* QKActionManager::getBreathingEffect(float duration)
{
    // The time is per half, so a full cycle lasts twice the duration.
    return getBreathingEffect(duration, duration);
}

Action* QKActionManager::getBreathingEffect(float outDuration, float inDuration)
{
    return RepeatForever::create(Sequence::create(FadeOut::create(outDuration), FadeIn::create(inDuration), nullptr));
}

Action* QKActionManager::getZoomInAndOut(float duration)
{
    return getZoomInAndOut(duration, duration);
}

Action* QKActionManager::getZoomInAndOut(float upDuration, float downDuration)
{
    // The scales are absolute, not factors of the node's own scale: a node resting at 0.5 would
    // grow to 1.1.
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(upDuration, 1.1f), ScaleTo::create(downDuration, 0.9f), nullptr));
}

Action* QKActionManager::getHeartBeats()
{
    // One beat takes 0.7 s: a quick swell that overshoots 1.1 slightly, then a slower shrink.
    return RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)),
                                                  EaseOut::create(ScaleTo::create(0.5f, 0.9f), 2.f), nullptr));
}

ActionInterval* QKActionManager::getJellyAction()
{
    return Sequence::create(ScaleTo::create(0.13f, 1.f, 0.9f), ScaleTo::create(0.11f, 0.92f, 1.f),
                            ScaleTo::create(0.1f, 1.f, 0.96f), ScaleTo::create(0.09f, 0.98f, 1.f),
                            ScaleTo::create(0.08f, 1.f, 0.99f), ScaleTo::create(0.07f, 0.99f, 1.f), nullptr);
}
