#pragma once

#include "engine/action/Animation.h"
#include "engine/base/Map.h"

#include <string>

namespace engine {

// Animations by name, retained until removed.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    Map<std::string, Animation*> _animations;
};

} // namespace engine
