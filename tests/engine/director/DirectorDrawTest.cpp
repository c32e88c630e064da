/*
 * Draws scenes through a real GL view and reads pixels back to check what reached the frame. Each
 * test hands a scene to the director, steps frames so that the change takes effect and is drawn,
 * and then compares chosen pixels. The tests cover child transforms, the stages of a fade, a
 * design size set after start-up and a frame whose shape differs from the design.
 */
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class DirectorDraw : public AppFixture {
protected:
    Scene* colourScene(const Color4B& colour)
    {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(colour));
        return scene;
    }
    void expectPixel(int x, int y, const Color4B& expected, const char* what)
    {
        Color4B p = readPixel(x, y);
        // Each channel may be off by 2 to allow for rounding in blending and read-back; alpha is
        // not compared.
        EXPECT_NEAR(p.r, expected.r, 2) << what;
        EXPECT_NEAR(p.g, expected.g, 2) << what;
        EXPECT_NEAR(p.b, expected.b, 2) << what;
    }
};

TEST_F(DirectorDraw, TheRunningSceneIsDrawnIntoTheView)
{
    ASSERT_TRUE(hasGL());
    Scene* scene = Scene::create();
    // The layer is 320 wide, half of the design width, so a pixel near each side tells covered
    // from uncovered.
    LayerColor* left = LayerColor::create(Color4B::RED, 320, 960);
    scene->addChild(left);
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    expectPixel(10, 10, Color4B::RED, "left half");
    expectPixel(630, 950, Color4B::BLACK, "right half is the clear colour");

    // A child moves with its parent's transform.
    left->setPosition(320, 0);
    stepFrames(1);
    expectPixel(10, 10, Color4B::BLACK, "moved away");
    expectPixel(630, 950, Color4B::RED, "moved here");
}

TEST_F(DirectorDraw, AWhiteFadeCoversTheMiddleAndShowsTheNewSceneAtTheEnd)
{
    ASSERT_TRUE(hasGL());
    Director* director = Director::getInstance();
    director->runWithScene(colourScene(Color4B::RED));
    stepFrames(1);
    director->replaceScene(TransitionFade::create(0.5f, colourScene(Color4B::BLUE), Color3B::WHITE));
    // This frame puts the transition on stage with no time elapsed, so the cover is still fully
    // transparent.
    stepFrames(1);
    expectPixel(320, 480, Color4B::RED, "the start shows the old scene");
    // 15 frames are 0.25 s, half of the 0.5 s fade; the next 15 bring it to its end.
    stepFrames(15);
    expectPixel(320, 480, Color4B::WHITE, "the middle is all white");
    stepFrames(15);
    expectPixel(320, 480, Color4B::BLUE, "the end shows the new scene");
}

TEST_F(DirectorDraw, TheProjectionFollowsADesignSizeChangedLater)
{
    ASSERT_TRUE(hasGL());
    Director* director = Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(320, 480, ResolutionPolicy::NO_BORDER);
    // The window size follows at once, before a frame has run.
    EXPECT_EQ(director->getWinSize(), Size(320, 480));
    Scene* scene = Scene::create();
    // 160 of 320 design units is half the width, so the red edge falls at pixel 320, between the
    // two columns probed below.
    scene->addChild(LayerColor::create(Color4B::RED, 160, 480));
    director->runWithScene(scene);
    stepFrames(1);
    // Half the design width is half the frame.
    expectPixel(300, 480, Color4B::RED, "left of the middle");
    expectPixel(340, 480, Color4B::BLACK, "right of the middle");
}

class DirectorDrawWideFrame : public DirectorDraw {
protected:
    // A 3:4 frame against the 2:3 design, so the two cannot fit without cutting.
    Size frameSize() const override { return Size(768.f, 1024.f); }
};

TEST_F(DirectorDrawWideFrame, VisibleAreaFollowsTheNoBorderFit)
{
    ASSERT_TRUE(hasGL());
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(director->getWinSize(), Size(640, 960));
    EXPECT_EQ(director->getVisibleSize(), view->getVisibleSize());
    EXPECT_EQ(director->getVisibleOrigin(), view->getVisibleOrigin());
    // 768 x 1024 is wider than 2:3, so the design is cut at the top and bottom.
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 640.f);
    // The larger scale wins: 768 / 640 = 1.2 against 1024 / 960 = 1.07. The visible height is then
    // 1024 / 1.2, about 853 of the 960 design units.
    EXPECT_LT(director->getVisibleSize().height, 960.f);

    // The design rectangle fills the frame: every corner pixel is covered.
    director->runWithScene(colourScene(Color4B::GREEN));
    stepFrames(1);
    expectPixel(0, 0, Color4B::GREEN, "bottom-left");
    // Pixels count from 0, so this is the last column and row of a 768 x 1024 frame.
    expectPixel(767, 1023, Color4B::GREEN, "top-right");
}

} // namespace
