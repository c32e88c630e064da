#pragma once
// Ready-made animations for buttons and pictures: breathing, zooming in and out, heart beats
// and a jelly wobble. Each call returns a new action for the caller to run.

namespace engine {
class Action;
class ActionInterval;
} // namespace engine

class QKActionManager {
public:
    static engine::Action* getBreathingEffect(float duration);
    // Forever: fade out, then fade in.
    static engine::Action* getBreathingEffect(float outDuration, float inDuration);
    static engine::Action* getZoomInAndOut(float duration);
    // Forever: up to 1.1, then down to 0.9.
    static engine::Action* getZoomInAndOut(float upDuration, float downDuration);
    static engine::Action* getHeartBeats();
    // Once, 0.58 s, ending at scale (0.99, 1).
    static engine::ActionInterval* getJellyAction();
};
