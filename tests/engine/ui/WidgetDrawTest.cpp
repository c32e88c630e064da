// What widgets put on the screen: pictures, panel colours, clipping and the scroll view's
// timed scrolls to its ends.
#include "UiTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetDrawTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        uitest::useFolder(tempDir());
        uitest::writePng(tempDir(), "red.png", 50, 50, Color4B(255, 0, 0, 255));
        scene = uitest::runScene(*this);
    }
    // Alpha is not compared, and a channel may differ by up to 7, which leaves room for rounding
    // in the drawing.
    bool isColour(const Vec2& p, const Color4B& c)
    {
        Color4B got = readDesignPixel(p);
        return std::abs(got.r - c.r) < 8 && std::abs(got.g - c.g) < 8 && std::abs(got.b - c.b) < 8;
    }
    Scene* scene = nullptr;
};

TEST_F(WidgetDrawTest, PanelColourPicturesAndClipping)
{
    // The panel is placed by its lower left corner and covers 100 to 300 on both axes.
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 200));
    panel->setPosition(100, 100);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(0, 0, 255));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    // A picture stretched to 100 x 100, half outside the panel's right edge.
    ImageView* image = ImageView::create("red.png");
    image->setContentSize(Size(100, 100));
    // The position is in the panel's space and marks the picture's centre: (200, 100) is (300,
    // 200) on the screen, so the picture covers x 250 to 350 and y 150 to 250.
    image->setPosition(200, 100);
    panel->addChild(image);
    stepFrames(1);

    EXPECT_TRUE(isColour(Vec2(120, 120), Color4B(0, 0, 255, 255)));   // panel
    EXPECT_TRUE(isColour(Vec2(260, 200), Color4B(255, 0, 0, 255)));   // picture inside
    // x = 320 is inside the picture but beyond the panel's edge at 300, so without clipping this
    // pixel would be red.
    EXPECT_TRUE(isColour(Vec2(320, 200), Color4B(0, 0, 0, 255)));     // clipped away
    EXPECT_TRUE(isColour(Vec2(350, 350), Color4B(0, 0, 0, 255)));     // outside all
}

TEST_F(WidgetDrawTest, ButtonLoadingBarAndTextDraw)
{
    Button* button = Button::create("red.png");
    button->setPosition(100, 500);
    scene->addChild(button);
    LoadingBar* bar = LoadingBar::create("red.png", 40.f);
    // With the anchor at zero the bar starts at x = 300, and 40 % of its 50 units fills it to 320.
    // The samples at 310 and 340 stand on either side of that edge.
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(300, 500);
    scene->addChild(bar);
    Text* text = Text::create("MMMM", "", 40);
    text->setTextColor(Color4B(0, 255, 0, 255));
    text->setPosition(320, 800);
    scene->addChild(text);
    stepFrames(1);

    EXPECT_TRUE(isColour(Vec2(100, 500), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(isColour(Vec2(310, 525), Color4B(255, 0, 0, 255)));  // within 40 % of 50
    EXPECT_TRUE(isColour(Vec2(340, 525), Color4B(0, 0, 0, 255)));    // beyond it
    EXPECT_GT(text->getContentSize().width, 40.f);
    int green = 0;
    const Size s = text->getContentSize();
    // The text is centred on x = 320, so the scan starts half a width to the left and reads every
    // second pixel of the row at y = 800. Glyph shapes depend on the font, so one clearly green
    // pixel is enough.
    for (int x = 0; x < static_cast<int>(s.width); x += 2) {
        if (readDesignPixel(Vec2(320 - s.width / 2 + x, 800)).g > 128) ++green;
    }
    EXPECT_GT(green, 0);
}

TEST_F(WidgetDrawTest, ScrollViewScrollsToItsEndsOverTime)
{
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 300));
    view->setInnerContainerSize(Size(200, 900));
    scene->addChild(view);
    // The inner container's y runs from view height minus content height, 300 - 900 = -600, at the
    // top to 0 at the bottom.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.f);  // top shown
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.f);
    view->scrollToTop(1.0f, true);
    // An even scroll from 0 to -600 would be at -300 after half of its one second. The eased one
    // must be beyond that but not yet at the end.
    step(0.5f);
    const float mid = view->getInnerContainerPosition().y;
    EXPECT_LT(mid, -300.f);  // eased out: past half way at half time
    EXPECT_GT(mid, -600.f);
    // 0.5 + 0.6 seconds go past the scroll's one second, so it has to land exactly on the end and
    // report that it stopped.
    step(0.6f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.f);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(WidgetDrawTest, ScrollViewKeepsGoingAfterAFlingAndStaysInBounds)
{
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 300));
    view->setInnerContainerSize(Size(200, 3000));
    scene->addChild(view);
    const float start = view->getInnerContainerPosition().y;  // -2700: the top
    // The finger moves up by 200 in 4 steps and the content goes with it, so y rises from -2700
    // towards 0.
    drag(Vec2(100, 50), Vec2(100, 250), 4);
    const float released = view->getInnerContainerPosition().y;
    EXPECT_GT(released, start + 100.f);
    step(0.5f);
    const float coasted = view->getInnerContainerPosition().y;
    EXPECT_GT(coasted, released + 20.f);
    // The pause is long enough for the coasting to end. y must not exceed 0, which would leave a
    // gap below the content.
    step(3.f);
    EXPECT_LE(view->getInnerContainerPosition().y, 0.f);
    EXPECT_FALSE(view->isAutoScrolling());

    // Without inertia the content stops with the finger.
    view->jumpToTop();
    // jumpToTop comes first so that the second drag has the same room as the first. Only the
    // inertia setting differs, and the position must not change at all after the release.
    view->setInertiaScrollEnabled(false);
    drag(Vec2(100, 50), Vec2(100, 250), 4);
    const float stopped = view->getInnerContainerPosition().y;
    step(0.5f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, stopped);
}

} // namespace
