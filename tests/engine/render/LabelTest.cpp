/*
 * Draws labels and judges them by counting lit pixels in rectangles of the frame, so that no test
 * depends on exact glyph shapes. The fixture's `count` gives the lit and red pixels and the
 * outermost lit columns, from which the tests check colour, placement, alignment and opacity. A
 * missing font or an impossible size must be logged once and leave the area dark. After a change
 * to a label, a frame is stepped or the label is shown again before pixels are read.
 */
#include "RenderTestUtil.h"

#include "engine/render/FontRasterizer.h"
#include "engine/scene/Label.h"

#include <limits>

using namespace engine;

namespace {

class LabelTest : public AppFixture {
protected:
    // Pixels of the frame rectangle that are lit (any channel above 64), and those lit red.
    struct Count {
        int lit = 0;
        int red = 0;
        // Both start beyond any real column, so the first lit pixel replaces them. A rectangle
        // with nothing lit is recognisable by `minX` being greater than `maxX`.
        int minX = 1 << 30;
        int maxX = -1;
    };
    Count count(int x, int y, int w, int h)
    {
        Pixels p = readPixelsRect(x, y, w, h);
        Count c;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Color4B px = p.at(i, j);
                if (px.r > 64 || px.g > 64 || px.b > 64) {
                    ++c.lit;
                    // Green and blue must be nearly dark, so white or grey pixels count as lit but
                    // not as red.
                    if (px.r > 64 && px.g < 32 && px.b < 32) ++c.red;
                    // Adding `x` turns a column of the rectangle into a column of the frame.
                    c.minX = std::min(c.minX, x + i);
                    c.maxX = std::max(c.maxX, x + i);
                }
            }
        }
        return c;
    }
};

TEST_F(LabelTest, DrawsGlyphPixelsOfItsColourInsideItsContentSize)
{
    Label* label = Label::createWithSystemFont("Hello", "Arial", 32.f);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->hasFont());
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 50.f);
    EXPECT_GT(size.height, 30.f);
    EXPECT_LT(size.height, 50.f);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(100.f, 100.f);
    rendertest::show(*this, label);
    Count inside = count(100, 100, int(size.width), int(size.height));
    EXPECT_GT(inside.lit, 100);
    EXPECT_GT(inside.red, inside.lit / 2);
    // Nothing outside the content box.
    Count all = count(80, 80, int(size.width) + 40, int(size.height) + 40);
    // The larger rectangle adds a margin of 20 pixels on each side, so equal counts mean that the
    // margin is dark.
    EXPECT_EQ(all.lit, inside.lit);

    label->setOpacity(0);
    stepFrames(1);
    EXPECT_EQ(count(100, 100, int(size.width), int(size.height)).lit, 0);
}

TEST_F(LabelTest, AppendGrowsAndAlignmentMovesTheText)
{
    Label* label = Label::createWithSystemFont("ab", "", 24.f);
    ASSERT_NE(label, nullptr);
    float w = label->getContentSize().width;
    label->appendString("cd");
    EXPECT_EQ(label->getString(), "abcd");
    // Not a full doubling, because letters differ in width.
    EXPECT_GT(label->getContentSize().width, w * 1.5f);
    label->setString("two\nlines");
    EXPECT_GT(label->getContentSize().height, 40.f);

    label->setString("x");
    label->setDimensions(300.f, 40.f);
    EXPECT_EQ(label->getContentSize(), Size(300.f, 40.f));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(0.f, 0.f);
    rendertest::show(*this, label);
    Count left = count(0, 0, 300, 40);
    label->setHorizontalAlignment(TextHAlignment::RIGHT);
    stepFrames(1);
    Count right = count(0, 0, 300, 40);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    stepFrames(1);
    Count centre = count(0, 0, 300, 40);
    // The box is 300 wide and holds a single "x": on the left it must end before column 40, on the
    // right start after 260, and centred stay within 30 of the middle, 150.
    EXPECT_LT(left.maxX, 40);
    EXPECT_GT(right.minX, 260);
    EXPECT_GT(centre.minX, 120);
    EXPECT_LT(centre.maxX, 180);
}

TEST_F(LabelTest, MissingFontLogsAndDrawsNothing)
{
    Label* label = Label::createWithTTF("Hello", tempDir() + "no-such-font.ttf", 32.f);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(logCount("no-such-font.ttf"), 1);
    label->setPosition(320.f, 480.f);
    rendertest::show(*this, label);
    // The rectangle runs from 200 to 440 and from 400 to 560, centred on the label's position.
    EXPECT_EQ(count(200, 400, 240, 160).lit, 0);
}

TEST_F(LabelTest, AbsurdTextSizesOrBoxesAreRefusedBeforeAnyBitmapIsMade)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four cases spoil the font size, the other five the box. NaN is tried in both
    // because every ordered comparison with it is false, so a check of the form "size > limit"
    // would let it through.
    struct Case {
        float fontSize;
        Size box;
    } cases[] = {
        {std::numeric_limits<float>::max(), Size::ZERO}, {inf, Size::ZERO}, {nan, Size::ZERO}, {1e6f, Size::ZERO},
        {32.f, Size(1e30f, 10.f)}, {32.f, Size(100000.f, 100000.f)}, {32.f, Size(nan, 10.f)},
        {32.f, Size(20.f, inf)}, {32.f, Size(20000.f, 40.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << " in " << c.box.width << "x"
                                        << c.box.height);
        clearLog();
        TextBitmap bitmap;
        EXPECT_FALSE(FontRasterizer::render(Label::DEFAULT_FONT_PATH, c.fontSize, "Hello",
                                            c.box, TextHAlignment::LEFT, TextVAlignment::TOP,
                                            bitmap));
        EXPECT_TRUE(bitmap.coverage.empty());
        EXPECT_EQ(logCount("refused"), 1);

        clearLog();
        // The same sizes again through a Label: it is still created, but its text must be refused
        // with one line as well.
        Label* label = Label::createWithSystemFont("Hello", "", c.fontSize, c.box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(logCount("refused"), 1);
        label->setPosition(320.f, 480.f);
        rendertest::show(*this, label);
        EXPECT_EQ(count(200, 400, 240, 160).lit, 0);

        // The same label draws again once its sizes are sane.
        RefPtr<Label> keep(label);
        // `keep` holds the label while it has no parent; otherwise leaving the scene could destroy
        // it before it is shown again.
        label->removeFromParent();
        // Each case spoils only one of the two, but resetting both lets the same lines serve all
        // of them.
        label->setDimensions(0.f, 0.f);
        label->setSystemFontSize(32.f);
        rendertest::show(*this, label);
        EXPECT_GT(count(200, 400, 240, 160).lit, 20);
    }
}

} // namespace
