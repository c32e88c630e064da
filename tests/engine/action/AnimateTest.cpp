/*
 * Tests frame animations on sprites, together with the animation cache and the flip actions. The
 * frames have no texture and are recognised by the x of their rectangle, so the tests can read
 * from the sprite which picture is showing. Most of them step the director and compare that x with
 * a timetable, covering restored originals, loops, repeats and early stops. Others check a node
 * that is not a sprite, a frame file that does not exist, and lookup by name.
 */
#include "ActionTestSupport.h"

#include "engine/action/AnimationCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

// The sprite's original frame sits at x = 100, away from the 0, 10 and 20 of the frames played
// here, so a restored original cannot be mistaken for an animation frame.
class AnimateTest : public StageTest {
protected:
    // Frames told apart by their rect's x: 0, 10, 20, ...
    static Vector<SpriteFrame*> frames(int count)
    {
        Vector<SpriteFrame*> result;
        for (int i = 0; i < count; ++i) {
            result.pushBack(SpriteFrame::createWithTexture(nullptr, Rect(10.f * i, 0.f, 10.f, 10.f)));
        }
        return result;
    }
    Sprite* addSprite()
    {
        Sprite* sprite = Sprite::create();
        sprite->setSpriteFrame(SpriteFrame::createWithTexture(nullptr, Rect(100.f, 0.f, 5.f, 5.f)));
        _scene->addChild(sprite);
        return sprite;
    }
    static float shownX(Sprite* sprite) { return sprite->getTextureRect().origin.x; }
};

TEST_F(AnimateTest, ShowsEachFrameOnItsTimeAndRestoresTheOriginal)
{
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithSpriteFrames(frames(3), 0.1f);
    animation->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    std::vector<float> shown;
    // Entry i is read after i + 1 steps, so frame 6 is entry 5, the first to show 10. The last
    // entry is frame 18, or 0.3 s, where the original is already back.
    for (int i = 0; i < 18; ++i) {
        stepFrames(1);
        shown.push_back(shownX(sprite));
    }
    // Frame 0 at once, frame 1 from 0.1 s (frame 6), frame 2 from 0.2 s (frame 12), then back.
    std::vector<float> expected = {0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 100};
    EXPECT_EQ(shown, expected);
}

// The animation lasts 0.12 s and 20 frames are about 0.33 s, so the sprite is read well after the
// end.
TEST_F(AnimateTest, WithoutRestoreTheLastFrameStays)
{
    Sprite* sprite = addSprite();
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames(2), 0.06f)));
    stepFrames(20);
    EXPECT_FLOAT_EQ(shownX(sprite), 10.f);
}

TEST_F(AnimateTest, LoopsPlayEveryFrameAgain)
{
    Sprite* sprite = addSprite();
    // The last argument is the number of loops: two frames of 0.1 s played twice make 0.4 s. At
    // the very end the last frame must stay, without wrapping round to the first.
    Animation* animation = Animation::createWithSpriteFrames(frames(2), 0.1f, 2);
    auto* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    std::vector<float> shown;
    for (int i = 0; i < 4; ++i) {
        stepFrames(6);
        shown.push_back(shownX(sprite));
    }
    // At 0.1, 0.2, 0.3 and 0.4 s: the second frame, the first again, the second, the second.
    EXPECT_EQ(shown, (std::vector<float>{10, 0, 10, 10}));
}

// Two full runs and half of a third have passed when the action is stopped. The original must
// still be known after those restarts, and it returns at the stop itself, with no further step.
TEST_F(AnimateTest, StoppedEarlyRestoresAndRepeatsWork)
{
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithSpriteFrames(frames(3), 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    stepFrames(45);
    EXPECT_FLOAT_EQ(shownX(sprite), 10.f); // 0.75 s: third run, second frame
    sprite->stopAllActions();
    EXPECT_FLOAT_EQ(shownX(sprite), 100.f);
}

// There is no picture to change on a plain node, yet the 0.2 s must pass, so that the callback
// after it comes on frame 12 as it would for a sprite.
TEST_F(AnimateTest, OnAPlainNodeItOnlyTakesItsTime)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(Animate::create(Animation::createWithSpriteFrames(frames(2), 0.1f)),
                                     CallFunc::create([&] { ++calls; }), nullptr));
    stepFrames(12);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimateTest, MissingFrameFileIsLoggedAndSkipped)
{
    std::vector<std::string> lines;
    log::setSink([&](const LogLine& line) { lines.push_back(line.message); });
    Animation* animation = Animation::create();
    EXPECT_FALSE(animation->addSpriteFrameWithFile("no/such/frame.png"));
    // The sink writes to a local vector, so it has to be taken out before the test returns. The
    // check above is an EXPECT, which lets the test reach this line even when it fails.
    log::setSink(nullptr);
    EXPECT_TRUE(animation->getFrames().empty());
    bool named = false;
    // Looks through all messages, as others may have been logged besides the one with the path.
    for (const auto& line : lines) named = named || line.find("no/such/frame.png") != std::string::npos;
    EXPECT_TRUE(named);
}

// After the frame step the raw pointer is valid only through the cache's reference, so it is not
// used again once the entry is removed. Unknown and removed names both give null.
TEST_F(AnimateTest, CacheKeepsAnimationsByName)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = Animation::createWithSpriteFrames(frames(2), 0.1f);
    cache->addAnimation(animation, "walk");
    stepFrames(1); // the pool lets go; the cache holds it
    EXPECT_EQ(cache->getAnimation("walk"), animation);
    EXPECT_EQ(cache->getAnimation("run"), nullptr);
    cache->removeAnimation("walk");
    EXPECT_EQ(cache->getAnimation("walk"), nullptr);
}

// Both flips are instant and finish within one frame. The plain node has no flip to read back; its
// action just has to run without harm.
TEST_F(AnimateTest, FlipActionsChangeSpritesOnly)
{
    Sprite* sprite = addSprite();
    Node* node = addNode();
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(true), nullptr));
    node->runAction(FlipX::create(true));
    stepFrames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

} // namespace
