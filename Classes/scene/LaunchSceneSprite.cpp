/*
 * A sprite whose frame changes first go through the shared LaunchSceneFrames, which loads the
 * picture if needed; when it is missing, the change is dropped.
 */
#include "scene/LaunchSceneSprite.h"

#include "scene/LaunchSceneFrames.h"

#include "engine/base/Create.h"

using namespace engine;

LaunchSceneSprite* LaunchSceneSprite::create(std::shared_ptr<LaunchSceneFrames> frames)
{
    if (!frames) return nullptr;
    auto* sprite = new LaunchSceneSprite();
    sprite->_frames = std::move(frames);
    return autoreleaseOrDelete(sprite, sprite->initWithSpriteFrame(sprite->_frames->frame(0)));
}

void LaunchSceneSprite::setSpriteFrame(SpriteFrame* frame)
{
    if (_frames && !_frames->prepare(frame)) return;
    Sprite::setSpriteFrame(frame);
}
