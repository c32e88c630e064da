// The shape and pattern canvases: painting only inside a shape, or only on one colour of a
// pattern, from a target picture or a flat colour.

#include "ScribbleTestSupport.h"

#include "component/scribble/ScribblePatternNode.h"
#include "component/scribble/ScribbleShapeNode.h"
#include "component/scribble/ScribbleUtil.h"
#include "support/TestApp.h"

using namespace engine;
using namespace scribbletest;

namespace {

// Checks two canvases that filter their stamps through a second picture: one lets paint through
// where a shape has alpha, the other where a pattern pixel is close enough to a chosen colour.
// Each test gives a canvas a white brush, sets the mask and the paint source (a sprite or a flat
// colour), stamps, and compares canvas pixels. Pictures are described from the top row down while
// canvas pixels are read from the bottom up, so expected rows are flipped where the picture varies
// vertically.
const Color4B kClear(0, 0, 0, 0), kGreen(0, 255, 0, 255);
const Color4F kGreenF(0.f, 1.f, 0.f, 1.f);

class ScribbleMaskedNodeTest : public CanvasFixture {
protected:
    template <typename Canvas>
    Canvas* canvasWithBrush(int size, int brush)
    {
        // The canvas starts without shape, pattern or paint source. `size` and `brush` are side
        // lengths in pixels; a brush as large as the canvas covers it with a single stamp at the
        // centre.
        Canvas* canvas = canvasAtOrigin<Canvas>(size, size);
        canvas->getScribble()->setBrush(texture(brush, brush, solid(Color4B(255, 255, 255, 255))));
        return canvas;
    }
    std::string picture(const std::string& name, int w, int h, const TexelFn& fn)
    {
        // Writing the same name again within a test replaces the file. The path is returned
        // because setShape and setPattern load from disk.
        const std::string path = tempDir() + name;
        writePng(path, w, h, fn);
        return path;
    }
};

TEST_F(ScribbleMaskedNodeTest, AShapeTexelOfAlphaOneStepLetsPaintThroughAndZeroBlocks)
{
    auto* canvas = canvasWithBrush<ScribbleShapeNode>(32, 32);
    // Left half alpha 1/255, right half fully transparent.
    canvas->getScribble()->setShape(sprite(32, 32, [](int x, int) {
        return x < 16 ? Color4B(0, 0, 0, 1) : kClear;
    }));
    // On the shape canvas getTarget() returns the shape sprite, not the paint source. The shape
    // was handed over as a bare sprite, so it has to be centred by hand.
    canvas->getScribble()->getTarget()->setPosition(Vec2(16, 16));
    ASSERT_TRUE(canvas->useTargetColor(kGreenF));
    canvas->paint(Vec2(16, 16));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(4, 10), kGreen)) << text(px.at(4, 10));
    // Columns 15 and 16 are the two sides of the shape's edge, so a shift of one pixel would show.
    EXPECT_TRUE(near(px.at(15, 30), kGreen)) << text(px.at(15, 30));
    EXPECT_TRUE(near(px.at(16, 10), kClear)) << text(px.at(16, 10));
    EXPECT_TRUE(near(px.at(28, 30), kClear)) << text(px.at(28, 30));
}

TEST_F(ScribbleMaskedNodeTest, ShapeAndTargetOfOneSizeLineUp)
{
    auto* canvas = canvasWithBrush<ScribbleShapeNode>(64, 16);
    // A diamond-ish shape: opaque where |x - 32| + |y - 32| < 24.
    const std::string shape = picture("nail.png", 64, 64, [](int x, int y) {
        return std::abs(x - 32) + std::abs(y - 32) < 24 ? Color4B(255, 255, 255, 255) : kClear;
    });
    ASSERT_TRUE(canvas->setShape(shape));
    ASSERT_TRUE(canvas->useTarget(sprite(64, 64, gradient), Vec2(32, 32)));
    for (int y = 8; y <= 56; y += 8) canvas->paint(Vec2(8, float(y)), Vec2(60, float(y)));
    const CanvasPixels px = readCanvas(canvas);
    for (int y = 4; y < 60; ++y) {
        for (int x = 4; x < 60; ++x) {
            // Both pictures are 64 high, so canvas row y shows picture row 63 - y. The same row
            // picks the mask and the colour, which proves that shape and target are aligned with
            // each other as well as with the canvas.
            const int row = 63 - y;
            const bool inside = std::abs(x - 32) + std::abs(row - 32) < 24;
            const Color4B want = inside ? gradient(x, row) : kClear;
            ASSERT_TRUE(near(px.at(x, y), want)) << x << "," << y << " " << text(px.at(x, y));
        }
    }
}

TEST_F(ScribbleMaskedNodeTest, FlatColourAndImageTargetsSwitchAtOnce)
{
    auto* canvas = canvasWithBrush<ScribbleShapeNode>(32, 8);
    ASSERT_TRUE(canvas->setShape(picture("shape.png", 32, 32, solid(Color4B(255, 255, 255, 255)))));
    const Color4B blue(0, 0, 255, 255);
    Sprite* image = sprite(32, 32, solid(blue));
    ASSERT_TRUE(canvas->useTarget(image, Vec2(16, 16)));
    canvas->useTargetColor(kGreenF);
    // The three stamps cover 2 to 9, 12 to 19 and 22 to 29 on both axes. They never overlap, so
    // each keeps the colour of the source in force when it was painted.
    canvas->paint(Vec2(6, 6));
    // The same target again: the colour gives way to it at once.
    ASSERT_TRUE(canvas->useTarget(image));
    canvas->paint(Vec2(16, 16));
    canvas->useTargetColor(kGreenF);
    canvas->paint(Vec2(26, 26));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(6, 6), kGreen)) << text(px.at(6, 6));
    EXPECT_TRUE(near(px.at(16, 16), blue)) << text(px.at(16, 16));
    EXPECT_TRUE(near(px.at(26, 26), kGreen)) << text(px.at(26, 26));
}

TEST_F(ScribbleMaskedNodeTest, AShapeOnTheSameTextureKeepsTheOldPosition)
{
    auto* canvas = canvasWithBrush<ScribbleShapeNode>(32, 8);
    const std::string shape = picture("shape.png", 16, 16, solid(Color4B(255, 255, 255, 255)));
    ASSERT_TRUE(canvas->setShape(shape, Vec2(8, 8)));
    Sprite* first = canvas->getScribble()->getTarget();
    // The call succeeds, yet neither the sprite nor its position changes, because the texture is
    // the one already in use. To move a shape, set the position of the sprite that getTarget()
    // returns.
    ASSERT_TRUE(canvas->setShape(shape, Vec2(24, 24)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), first);
    EXPECT_EQ(first->getPosition(), Vec2(8, 8));
}

TEST_F(ScribbleMaskedNodeTest, MissingShapesAndPatternsAreRefused)
{
    auto* shaped = canvasWithBrush<ScribbleShapeNode>(32, 8);
    shaped->useTargetColor(kGreenF);
    shaped->paint(Vec2(16, 16)); // no shape yet: skipped
    EXPECT_FALSE(shaped->setShape(tempDir() + "none.png"));
    EXPECT_EQ(shaped->getScribble()->getTarget(), nullptr);
    ASSERT_TRUE(shaped->setShape(picture("shape.png", 32, 32, solid(Color4B(255, 255, 255, 255)))));
    Sprite* shape = shaped->getScribble()->getTarget();
    // The refused call must leave the current sprite in place, even though it also brings a new
    // position.
    EXPECT_FALSE(shaped->setShape(tempDir() + "none.png", Vec2(1, 1)));
    EXPECT_EQ(shaped->getScribble()->getTarget(), shape);
    // Empty although a full shape is set by now: the earlier stamp was dropped, not kept for
    // later.
    EXPECT_EQ(readCanvas(shaped).at(16, 16).a, 0);

    auto* patterned = canvasWithBrush<ScribblePatternNode>(32, 8);
    // The pattern canvas takes its flat colour through an overload of useTarget, where the shape
    // canvas has useTargetColor.
    patterned->useTarget(kGreenF);
    patterned->paint(Vec2(16, 16));
    EXPECT_FALSE(patterned->setPattern(tempDir() + "none.png"));
    EXPECT_EQ(patterned->getPatternImage(), nullptr);
    EXPECT_EQ(readCanvas(patterned).at(16, 16).a, 0);
}

// Columns of grey 100, 101, 99, 102 and 98 (8 pixels wide), opaque, against pattern colour 100.
TEST_F(ScribbleMaskedNodeTest, PatternMatchesAreAtLeastOneStepWide)
{
    // Distances from 100 are 0, 1, 1, 2 and 2. Tolerance 0 still accepts 101 and 99, just as
    // tolerance 1 does; 102 and 98 need tolerance 2.
    const int values[] = {100, 101, 99, 102, 98};
    struct Case { int tolerance; bool accepted[5]; };
    const Case cases[] = {
        {0, {true, true, true, false, false}},
        {1, {true, true, true, false, false}},
        {2, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        auto* canvas = canvasWithBrush<ScribblePatternNode>(40, 40);
        // The picture is 8 high and centred at y = 20, so it covers canvas rows 16 to 23. The
        // pixels read below are on row 20.
        ASSERT_TRUE(canvas->setPattern(picture("pattern.png", 40, 8, [&](int x, int) {
            const uint8_t v = uint8_t(values[x / 8]);
            return Color4B(v, v, v, 255);
        }), Vec2(20, 20)));
        canvas->setTolerance(c.tolerance);
        canvas->setPatternColor(Color4F(100 / 255.f, 100 / 255.f, 100 / 255.f, 1.f));
        canvas->useTarget(kGreenF);
        canvas->paint(Vec2(20, 20));
        const CanvasPixels px = readCanvas(canvas);
        for (int column = 0; column < 5; ++column) {
            // Samples the middle of each 8-pixel column (x = 4, 12, 20, 28, 36), away from the
            // neighbouring grey.
            const Color4B got = px.at(column * 8 + 4, 20);
            EXPECT_TRUE(near(got, c.accepted[column] ? kGreen : kClear))
                << "grey " << values[column] << " " << text(got);
        }
    }
}

TEST_F(ScribbleMaskedNodeTest, APatternPaintsItsTargetOnMatchingPixelsAndKeepsItsPixels)
{
    auto* canvas = canvasWithBrush<ScribblePatternNode>(32, 32);
    // Red on the left, transparent on the right.
    ASSERT_TRUE(canvas->setPattern(picture("regions.png", 32, 32, [](int x, int) {
        return x < 16 ? Color4B(255, 0, 0, 255) : kClear;
    })));
    ASSERT_TRUE(canvas->setPatternColor(Color4F(1.f, 0.f, 0.f, 1.f)));
    ASSERT_TRUE(canvas->useTarget(sprite(32, 32, gradient), Vec2(16, 16)));
    canvas->paint(Vec2(16, 16));
    const CanvasPixels px = readCanvas(canvas);
    // The pattern only decides where paint lands; the colour comes from the target. Canvas row 9
    // is target row 31 - 9 = 22.
    EXPECT_TRUE(near(px.at(5, 9), gradient(5, 31 - 9))) << text(px.at(5, 9));
    EXPECT_EQ(px.at(20, 9).a, 0) << "a transparent pattern pixel never matches";
    Image* image = canvas->getPatternImage();
    ASSERT_NE(image, nullptr);
    // getColor counts y from the bottom, like the canvas. The picture is the same in every row, so
    // only x matters here: 3 is in the red half, 20 in the transparent one.
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(image, Vec2(3, 3)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(image, Vec2(20, 3)).a, 0);
}

} // namespace
