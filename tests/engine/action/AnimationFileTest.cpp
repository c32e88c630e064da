/*
 * Plays an animation built from picture files and checks the result on the rendered screen. The
 * fixture writes solid squares to a temporary folder, and the test loads them as frames, steps the
 * application and reads back one pixel along with the sprite's size.
 */
#include "support/TestApp.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class AnimationFiles : public AppFixture {
protected:
    // A solid square picture file; returns its path.
    std::string writePicture(const std::string& name, Color4B color, int side)
    {
        // Four bytes per pixel, row after row without padding, so a side of 8 gives 256 bytes.
        std::vector<unsigned char> rgba;
        for (int i = 0; i < side * side; ++i) {
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        }
        Image* image = Image::create();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), side, side, 8, false));
        const std::string path = tempDir() + name;
        EXPECT_TRUE(image->saveToFile(path, false));
        return path;
    }
};

TEST_F(AnimationFiles, FramesFromSeparateImageFilesAreShownInTurn)
{
    // Comes before any file is written or texture loaded, as the rest needs a GL context.
    if (!hasGL()) GTEST_SKIP() << "no GL context";
    // Colour and side length differ for each file, so the pixel and the content size identify the
    // frame independently. The names contain a space, which the loader has to accept.
    const std::vector<std::string> files = {writePicture("frame 1.png", Color4B(255, 0, 0, 255), 8),
                                            writePicture("frame 2.png", Color4B(0, 255, 0, 255), 16),
                                            writePicture("frame 3.png", Color4B(0, 0, 255, 255), 24)};
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* sprite = Sprite::create(files[0]);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(320, 480);
    // Enlarges even the smallest square to 32 units, so the pixel read below is covered by more
    // than a thin spot.
    sprite->setScale(4.f);
    scene->addChild(sprite);

    Animation* animation = Animation::create();
    for (const auto& file : files) EXPECT_TRUE(animation->addSpriteFrameWithFile(file));
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(false);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    sprite->runAction(Animate::create(animation));

    // With frames of 1/60 s, the readings fall at 0.05, 0.15 and 0.25 s, the middle of each 0.1 s
    // slot, so being one step early or late does not change the result.
    stepFrames(3);
    EXPECT_EQ(readDesignPixel(Vec2(320, 480)), Color4B(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 8.f);
    stepFrames(6);
    EXPECT_EQ(readDesignPixel(Vec2(320, 480)), Color4B(0, 255, 0, 255));
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 16.f);
    stepFrames(6);
    EXPECT_EQ(readDesignPixel(Vec2(320, 480)), Color4B(0, 0, 255, 255));
    stepFrames(30);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 24.f); // the last frame stays
}

} // namespace
