#pragma once
// Frame animations: an Animation is a list of sprite frames with a delay per unit, a loop
// count and whether the sprite gets its original frame back at the end; the Animate action
// plays one on a sprite; AnimationCache keeps animations by name.

#include "engine/action/AnimationFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Animation : public Ref {
public:
    static Animation* create();
    // Each sprite frame shows for one unit of delayPerUnit seconds.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.f,
                                             unsigned int loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);
    bool init();

    // Appends a frame of one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the whole picture of an image file as a frame; false (one log line naming the
    // file) when it cannot be loaded, and the animation goes on without it.
    bool addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<AnimationFrame*>& frames);
    // Seconds per delay unit.
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // Seconds of one loop.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    Animation* clone() const;

protected:
    Animation() = default;

private:
    Vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.f;
    float _totalDelayUnits = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
