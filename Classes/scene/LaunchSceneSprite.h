#pragma once
// The launch splash's picture: a sprite that has the splash's streamed frames make sure a
// frame's picture is there before it shows it (see LaunchSceneFrames).

#include "engine/scene/Sprite.h"

#include <memory>

class LaunchSceneFrames;

class LaunchSceneSprite : public engine::Sprite {
public:
    // Shows the first frame's picture.
    static LaunchSceneSprite* create(std::shared_ptr<LaunchSceneFrames> frames);

    // A frame whose picture is missing leaves the picture shown as it is.
    void setSpriteFrame(engine::SpriteFrame* frame) override;
    using engine::Sprite::setSpriteFrame;

protected:
    LaunchSceneSprite() = default;

private:
    std::shared_ptr<LaunchSceneFrames> _frames;
};
