/*
 * Steps through a queue of animation names, driven by the player's movement events: start plays
 * the first, and the completion of the current name plays the next.
 */
#include "commonlayer/AnimationChain.h"

#include "engine/base/Log.h"

void AnimationChain::start(std::vector<std::string> names, PlayFn play, DetachFn detach)
{
    _pending.clear();
    _current.clear();
    if (names.empty() || !play) return;
    _pending.assign(names.begin() + 1, names.end());
    _current = names.front();
    _play = std::move(play);
    _detach = std::move(detach);
    _play(_current);
}

void AnimationChain::onMovementEvent(int type, const std::string& movement)
{
    LOGD("NodeKit", "%s = %s, t = %d, size = %d", movement.c_str(), _current.c_str(), type,
         static_cast<int>(_pending.size()));
    if (movement == _current && type == kComplete && !_pending.empty()) {
        _current = _pending.front();
        _pending.erase(_pending.begin());
        // The player may report the new animation's start from inside play().
        PlayFn play = _play;
        // For the last name, that nested event clears _play, so the call runs on a copy.
        play(_current);
    } else if (_pending.empty()) {
        // Moved out before the call, so an event raised inside detach finds the chain idle.
        DetachFn detach = std::move(_detach);
        _detach = nullptr;
        _play = nullptr;
        _current.clear();
        if (detach) detach();
    }
}
