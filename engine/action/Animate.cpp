/*
 * Maps the progress of one run onto the loops and frames of an Animation. initWithAnimation()
 * works out when each frame starts within a loop, and update() walks _nextFrame forward through
 * those times, starting over when a new loop begins. startWithTarget() resets that position, so
 * the action can run again.
 */
#include "engine/action/Animate.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    auto* action = new Animate();
    return autoreleaseOrDelete(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation)
{
    ENGINE_ASSERT(animation, "Animate: no animation");
    if (!animation) return false;
    _animation.reset(animation);
    _splitTimes.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0.f;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Frames of 1, 2 and 1 units start at 0, 0.25 and 0.75 of the loop. With a total of 0 they
        // all start at 0.
        _splitTimes.push_back(total > 0.f ? accumulated / total : 0.f);
        accumulated += frame->getDelayUnits();
    }
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _nextFrame = 0;
    _executedLoops = 0;
    _originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && _animation->getRestoreOriginalFrame()) _originalFrame.reset(sprite->getSpriteFrame());
}

void Animate::stop()
{
    // The sprite gets its frame back before the base stop, after which _target is no longer there
    // to use.
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _originalFrame) sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) return;
    const unsigned int loops = _animation->getLoops();
    if (loops == 0 || _splitTimes.empty()) return;
    // With 3 loops, t = 0.5 scales to 1.5: loop 1, halfway through. At t = 1 the split is skipped,
    // as it would give loop 3 at 0; t stays 1 and the last loop shows its remaining frames.
    if (t < 1.f) {
        // Which loop we are in, and how far into it.
        const float scaled = t * static_cast<float>(loops);
        const auto loop = static_cast<unsigned int>(std::floor(scaled));
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = scaled - std::floor(scaled);
    }
    const auto& frames = _animation->getFrames();
    // A long step can pass several frames; each is set in turn and the last one stays.
    while (_nextFrame < _splitTimes.size() && _splitTimes[_nextFrame] <= t + 1e-6f) {
        sprite->setSpriteFrame(frames.at(_nextFrame)->getSpriteFrame());
        ++_nextFrame;
    }
}

Animate* Animate::clone() const { return Animate::create(_animation->clone()); }

Animate* Animate::reverse() const
{
    Vector<AnimationFrame*> reversed;
    const auto& frames = _animation->getFrames();
    for (size_t i = frames.size(); i-- > 0;) reversed.pushBack(frames.at(i)->clone());
    Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(animation);
}

} // namespace engine
