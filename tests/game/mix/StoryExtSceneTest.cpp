// The mix interlude on stepped time: the bottle's curve from the top edge to (0.75 W, H / 3)
// in 6 s and off screen in 2 s more, the fill pictures in the first 0.3 s, the praise and the
// second picture at 8.5 s, the spa asked for once at 11.5 s, and the back key taken.
#include "game/story/StoryMapFixture.h"

#include "scene/StoryExtScene.h"

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class StoryExtSceneTest : public StoryMapFixture {
protected:
    // The interlude put on stage directly, as the mix's fade ends; t = 0 at its entry.
    StoryExtScene* enterInterlude()
    {
        Scene* scene = StoryExtScene::scene();
        Director::getInstance()->replaceScene(scene);
        stepFrames(1);
        return dynamic_cast<StoryExtScene*>(scene->getChildByName("StoryExtScene"));
    }

    static std::string pictureOf(Sprite* sprite)
    {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }

    static bool endsWith(const std::string& text, const std::string& tail)
    {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(StoryExtSceneTest, TheBottleFliesItsCurveFillsThenThePictureChangesAndTheSpaFollowsOnce)
{
    const float w = 640.f, h = 960.f;
    StoryExtScene* interlude = enterInterlude();
    ASSERT_NE(interlude, nullptr);
    Sprite* bottle = interlude->getBottle();
    EXPECT_NEAR(bottle->getPositionX(), w / 4.f, 3.f);
    EXPECT_NEAR(bottle->getPositionY(), h, 12.f) << "from the top edge";
    EXPECT_NE(bottle->getChildByName("particle"), nullptr) << "the powder trail";
    EXPECT_TRUE(effectPlaying("sounds/tools/magic.mp3"));

    step(0.35f);
    EXPECT_TRUE(endsWith(pictureOf(bottle), "magic_bottle_full_3.png")) << pictureOf(bottle);
    // The first control point lies right of the screen, the second left of it: the bottle
    // swings right first.
    step(1.5f);
    EXPECT_GT(bottle->getPositionX(), w / 2.f);

    // The frames at which the bottle stands on the curve's end and off screen.
    float t = 1.85f, reachedEnd = -1.f, reachedOff = -1.f;
    while (t < 8.3f) {
        stepFrames(1);
        t += TestApp::kFrame;
        if (reachedEnd < 0.f && bottle->getPosition().distance(Vec2(0.75f * w, h / 3.f)) < 0.5f) reachedEnd = t;
        if (reachedOff < 0.f && bottle->getPosition().distance(Vec2(w + 300.f, 0.f)) < 0.5f) reachedOff = t;
    }
    EXPECT_NEAR(reachedEnd, 6.f, 0.05f) << "the curve ends at (0.75 W, H / 3) after 6 s";
    EXPECT_NEAR(reachedOff, 8.f, 0.05f) << "off screen at the bottom right 2 s later";
    EXPECT_TRUE(bottle->isVisible());

    step(0.25f);
    EXPECT_FALSE(bottle->isVisible());
    EXPECT_FALSE(effectPlaying("sounds/tools/magic.mp3"));
    EXPECT_TRUE(effectPlaying("sounds/make/awesome.mp3"));
    EXPECT_TRUE(endsWith(pictureOf(interlude->getBackgroundSprite()), "content/story/6.png"));

    clearLog();
    step(2.8f);
    noteLoading();
    EXPECT_TRUE(loadingCovers.empty() && !logContains("spa")) << "not before 11.5 s";
    step(0.3f);
    noteLoading();
    EXPECT_EQ(loadingCovers.size(), 1u) << "the spa is asked for at 11.5 s";
    for (int frame = 0; frame < 180; ++frame) {
        stepFrames(1);
        noteLoading();
    }
    EXPECT_EQ(loadingCovers.size(), 1u) << "and only once";
}

TEST_F(StoryExtSceneTest, TheBackKeyIsTakenAndChangesNothing)
{
    StoryExtScene* interlude = enterInterlude();
    ASSERT_NE(interlude, nullptr);
    step(1.f);
    const Vec2 at = interlude->getBottle()->getPosition();
    clearLog();
    backKey();
    EXPECT_TRUE(interlude->onBackKeyDown());
    EXPECT_EQ(findNode("StoryExtScene"), interlude);
    EXPECT_GT(interlude->getBottle()->getPosition().distance(at), 0.f) << "the flight goes on";
}

} // namespace
