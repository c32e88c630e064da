/*
 * Draws a two-scene fade by switching which scene is visible behind a colour layer that starts
 * transparent. The base class drives it: onProgress gets 0 on entry, rising values from update and
 * 1 at the finish.
 */
#include "engine/director/TransitionFade.h"

#include "engine/base/Create.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade();
    return autoreleaseOrDelete(transition, transition->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene)
{
    return initWithDuration(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _fadeColor = color;
    _cover = LayerColor::create(Color4B(color, 0));
    if (!_cover) return false;
    addChild(_cover, 0);
    return true;
}

void TransitionFade::onProgress(float t)
{
    t = std::clamp(t, 0.f, 1.f);
    // Colour up to full at the middle, the scenes swap under it, then the colour goes.
    bool firstHalf = t < 0.5f;
    // At t = 0.25 the cover is 0.5, which rounds to opacity 128; at 0.5 it is 1 and opacity 255,
    // hiding the visibility swap made in that same call; at 1 it is back to 0.
    float cover = firstHalf ? t * 2.f : (1.f - t) * 2.f;
    if (_outScene) _outScene->setVisible(firstHalf);
    _inScene->setVisible(!firstHalf);
    _cover->setOpacity(static_cast<uint8_t>(std::lround(cover * 255.f)));
}

} // namespace engine
