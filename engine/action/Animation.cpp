/*
 * Builds and copies frame lists and keeps the sum of their delay units, from which the length of a
 * loop is derived. The addSpriteFrame variants all end in addSpriteFrame(), which gives the
 * picture one unit; setFrames() takes frames that bring their own units.
 */
#include "engine/action/Animation.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create()
{
    auto* animation = new Animation();
    return autoreleaseOrDelete(animation, animation->init());
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops)
{
    Animation* animation = create();
    animation->setFrames(frames);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

// Cannot fail, which is why the other factories use the result of create() unchecked.
bool Animation::init() { return true; }

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null when the sprite frame is null; the list and the sum then stay as they were.
    AnimationFrame* animationFrame = AnimationFrame::create(frame, 1.f);
    if (!animationFrame) {
        ENGINE_ASSERT(false, "Animation: addSpriteFrame without a frame");
        return;
    }
    _frames.pushBack(animationFrame);
    // Keeps the sum in step with the list, since getDuration() does not walk the frames.
    _totalDelayUnits += 1.f;
}

bool Animation::addSpriteFrameWithFile(const std::string& filename)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
    if (!texture) {
        // The texture cache has logged what is wrong with the file; this says what follows.
        LOGD("Action", "Animation: frame image \"%s\" skipped", filename.c_str());
        return false;
    }
    const Size size = texture->getContentSize();
    addSpriteFrameWithTexture(texture, Rect(0.f, 0.f, size.width, size.height));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames)
{
    _frames = frames;
    // Recounted from zero, as the old list is replaced: units of 1, 2 and 1 make 4, or 0.4 seconds
    // a loop at 0.1 per unit.
    _totalDelayUnits = 0.f;
    for (AnimationFrame* frame : _frames) _totalDelayUnits += frame->getDelayUnits();
}

Animation* Animation::clone() const
{
    // Passes the frames on as they are, without cloning them, whereas Animate::reverse() clones
    // each one.
    Animation* copy = Animation::create(_frames, _delayPerUnit, _loops);
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

} // namespace engine
