/*
 * Keeps one table of named animations for the whole process, created at the first getInstance()
 * call.
 */
#include "engine/action/AnimationCache.h"

#include "engine/base/Log.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    ENGINE_ASSERT(animation, "AnimationCache: addAnimation without an animation");
    // Null is never stored, so a null from getAnimation() means that the name is absent.
    if (animation) _animations.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const { return _animations.at(name); }

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

void AnimationCache::removeAllAnimations() { _animations.clear(); }

} // namespace engine
