/*
 * Checks that the headless view returns the pixels that were drawn and that the 640 x 960 design
 * size is fitted to different frames. The pixel tests fill the framebuffer with clearFrame and
 * read parts of it back. The fitting tests start the test application themselves, since each case
 * needs its own frame size, and compare the view with a table of worked values.
 */
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/platform/HeadlessGLView.h"

#include <GLES2/gl2.h>

#include <cstdlib>

using namespace engine;

namespace {

// Compares channel by channel; the tolerance of one absorbs rounding when a float colour becomes
// eight bits. The message casts channels to int, as they would otherwise print as characters.
testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 1)
{
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
               << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
               << int(want.b) << "," << int(want.a) << ")";
    }
    return testing::AssertionSuccess();
}

void clearFrame(float r, float g, float b, float a)
{
    // Bound first, because the clear acts on whichever framebuffer is current.
    TestApp::view()->bindFramebuffer();
    // A scissor rectangle left on would limit the clear to part of the frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

class GLViewTest : public AppFixture {};

TEST_F(GLViewTest, TheHeadlessViewReadsBackTheClearColourEverywhere)
{
    ASSERT_TRUE(hasGL());
    clearFrame(0.2f, 0.4f, 0.6f, 1.f);
    // 0.2, 0.4 and 0.6 of 255.
    const Color4B want(51, 102, 153, 255);
    EXPECT_TRUE(near(readPixel(0, 0), want));
    EXPECT_TRUE(near(readPixel(639, 959), want));
    Pixels block = readPixelsRect(300, 400, 4, 3);
    // 4 x 3 pixels; the check below takes the last of them, at column 3 and row 2.
    ASSERT_EQ(block.data.size(), 12u);
    EXPECT_TRUE(near(block.at(3, 2), want));
}

TEST_F(GLViewTest, TheFramebufferHasTheAskedDepthAndStencilBits)
{
    ASSERT_TRUE(hasGL());
    // The bit counts queried below describe the framebuffer that is bound.
    view()->bindFramebuffer();
    GLint depth = 0, stencil = 0, red = 0, alpha = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(alpha, 8);
}

TEST_F(GLViewTest, RowsComeBottomUpOrTopDownOnRequest)
{
    ASSERT_TRUE(hasGL());
    clearFrame(0.f, 0.f, 0.f, 1.f);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so y 0 is the lowest one.
    glScissor(0, 0, 640, 1); // only the bottom row turns red
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Two pixels of four bytes each: index 0 is the red of the first row and index 4 the red of
    // the second.
    unsigned char bottomUp[2 * 4], topDown[2 * 4];
    ASSERT_TRUE(view()->readPixels(Rect(0, 0, 1, 2), bottomUp));
    ASSERT_TRUE(view()->readPixels(Rect(0, 0, 1, 2), topDown, true));
    EXPECT_EQ(bottomUp[0], 255); // first row = bottom (red)
    EXPECT_EQ(bottomUp[4], 0);
    EXPECT_EQ(topDown[0], 0);    // first row = top
    EXPECT_EQ(topDown[4], 255);
}

TEST_F(GLViewTest, ReadingOutsideTheFrameFailsWithALogLine)
{
    unsigned char buffer[16];
    // The rectangle starts on the last pixel but reaches to 641 x 961, so being partly inside is
    // not enough. The next one starts left of the frame.
    EXPECT_FALSE(view()->readPixels(Rect(639, 959, 2, 2), buffer));
    EXPECT_FALSE(view()->readPixels(Rect(-1, 0, 1, 1), buffer));
    EXPECT_EQ(logCount("readPixels"), 2);
}

TEST_F(GLViewTest, AScreenshotIsAPngOfTheFrame)
{
    ASSERT_TRUE(hasGL());
    clearFrame(0.f, 1.f, 0.f, 1.f);
    std::string path = tempDir() + "shot.png";
    ASSERT_TRUE(saveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG file begins with an eight-byte signature whose second to fourth bytes are the letters
    // PNG.
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
}

// The frame and the policy are the input; the other fields are the values expected for a 640 x 960
// design.
struct FitCase {
    Size frame;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size visibleSize;
    Vec2 visibleOrigin;
    Rect viewPort;
};

// googletest finds this by argument type and uses it to show a failing case in readable form.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.frame.width << "x" << c.frame.height << " policy " << int(c.policy);
}

class DesignFitTest : public testing::TestWithParam<FitCase> {
protected:
    // Started here rather than by AppFixture, because the frame size comes from the test
    // parameter.
    void SetUp() override { app.setUp(GetParam().frame); }
    void TearDown() override { app.tearDown(); }
    TestApp app;
};

TEST_P(DesignFitTest, TheDesignSizeIsFittedToTheFrame)
{
    const FitCase& c = GetParam();
    GLView* glView = TestApp::view();
    ASSERT_NE(glView, nullptr);
    glView->setDesignResolutionSize(640, 960, c.policy);
    EXPECT_EQ(glView->getFrameSize(), c.frame);
    EXPECT_NEAR(glView->getScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(glView->getScaleY(), c.scaleY, 1e-4);
    EXPECT_NEAR(glView->getVisibleSize().width, c.visibleSize.width, 0.01);
    EXPECT_NEAR(glView->getVisibleSize().height, c.visibleSize.height, 0.01);
    EXPECT_NEAR(glView->getVisibleOrigin().x, c.visibleOrigin.x, 0.01);
    EXPECT_NEAR(glView->getVisibleOrigin().y, c.visibleOrigin.y, 0.01);
    EXPECT_NEAR(glView->getViewPortRect().origin.x, c.viewPort.origin.x, 0.01);
    EXPECT_NEAR(glView->getViewPortRect().origin.y, c.viewPort.origin.y, 0.01);
    EXPECT_NEAR(glView->getViewPortRect().size.width, c.viewPort.size.width, 0.01);
    EXPECT_NEAR(glView->getViewPortRect().size.height, c.viewPort.size.height, 0.01);

    // The screen's top-left and bottom-right corners are the visible rectangle's corners.
    Vec2 origin = glView->getVisibleOrigin();
    Size visible = glView->getVisibleSize();
    // These two policies leave no bars, so the corners of the frame are corners of the visible
    // rectangle. Frame points count down from the top left and design points up from the bottom
    // left, which is why the top edge is origin.y plus the height.
    if (c.policy == ResolutionPolicy::NO_BORDER || c.policy == ResolutionPolicy::EXACT_FIT) {
        Vec2 topLeft = glView->convertFramePointToDesign(Vec2(0, 0));
        EXPECT_NEAR(topLeft.x, origin.x, 0.01);
        EXPECT_NEAR(topLeft.y, origin.y + visible.height, 0.01);
        Vec2 bottomRight = glView->convertFramePointToDesign(Vec2(c.frame.width, c.frame.height));
        EXPECT_NEAR(bottomRight.x, origin.x + visible.width, 0.01);
        EXPECT_NEAR(bottomRight.y, origin.y, 0.01);
    }
    if (c.policy == ResolutionPolicy::NO_BORDER) {
        Director* director = Director::getInstance();
        // The window size stays the full design size even where part of it is cut off; the visible
        // size shrinks.
        EXPECT_EQ(director->getWinSize(), Size(640, 960));
        EXPECT_NEAR(director->getVisibleSize().height, c.visibleSize.height, 0.01);
    }
}

const float k1024 = 1024.f / 1.2f; // 853.33: the visible height of a 768 x 1024 frame

// For 768 x 1024 the axis scales are 1.2 and 1.0667. NO_BORDER takes the larger: 960 x 1.2 = 1152
// rows, 128 too many, so the viewport starts at -64. SHOW_ALL takes the smaller and leaves bars at
// the sides, while EXACT_FIT uses both. FIXED_WIDTH keeps 1.2 and rounds the height of 853.33 up
// to 854. For 1080 x 1920 the larger scale is 2, which makes 1280 columns, 100 over on each side,
// or 50 design units.
INSTANTIATE_TEST_SUITE_P(
    Frames, DesignFitTest,
    testing::Values(
        FitCase{{640, 960}, ResolutionPolicy::NO_BORDER, 1, 1, {640, 960}, {0, 0}, {0, 0, 640, 960}},
        FitCase{{768, 1024}, ResolutionPolicy::NO_BORDER, 1.2f, 1.2f, {640, k1024},
                {0, (960 - k1024) / 2}, {0, -64, 768, 1152}},
        FitCase{{1080, 1920}, ResolutionPolicy::NO_BORDER, 2, 2, {540, 960}, {50, 0},
                {-100, 0, 1280, 1920}},
        FitCase{{768, 1024}, ResolutionPolicy::SHOW_ALL, 1024.f / 960, 1024.f / 960, {640, 960},
                {0, 0}, {(768 - 640 * 1024.f / 960) / 2, 0, 640 * 1024.f / 960, 1024}},
        FitCase{{768, 1024}, ResolutionPolicy::EXACT_FIT, 1.2f, 1024.f / 960, {640, 960}, {0, 0},
                {0, 0, 768, 1024}},
        FitCase{{768, 1024}, ResolutionPolicy::FIXED_WIDTH, 1.2f, 1.2f, {640, 854}, {0, 0},
                {0, (1024 - 854 * 1.2f) / 2, 768, 854 * 1.2f}}));

class LargeFrameTest : public AppFixture {
protected:
    Size frameSize() const override { return Size(768, 1024); }
};

TEST_F(LargeFrameTest, AnotherFrameSizeGetsAFramebufferOfThatSize)
{
    ASSERT_TRUE(hasGL());
    EXPECT_EQ(view()->getFrameSize(), Size(768, 1024));
    clearFrame(1.f, 1.f, 1.f, 1.f);
    // The last pixel of the larger frame, which a 640 x 960 framebuffer would not contain.
    EXPECT_TRUE(near(readPixel(767, 1023), Color4B(255, 255, 255, 255)));
    // 768 / 1.2 gives the full design width.
    EXPECT_EQ(Director::getInstance()->getVisibleSize().width, 640.f);
}

} // namespace
