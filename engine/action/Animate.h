#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace engine {


// Plays a frame animation on a sprite: each frame is set when its time comes, all loops of
// the animation in one run. With restore-original-frame the sprite gets back the frame it
// showed before when the action ends or is stopped. On a node that is not a sprite it only
// takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    Animate() = default;

    RefPtr<Animation> _animation;
    std::vector<float> _splitTimes; // start of each frame as a fraction of one loop
    size_t _nextFrame = 0;
    unsigned int _executedLoops = 0;
    RefPtr<SpriteFrame> _originalFrame;
};

} // namespace engine
