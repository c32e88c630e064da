// The plain canvas and its brush, read back pixel by pixel through GL.

#include "ScribbleTestSupport.h"

#include "component/scribble/ScribbleUtil.h"
#include "engine/render/GLProgramCache.h"
#include "engine/base/Ref.h"
#include "support/TestApp.h"

using namespace engine;
using namespace scribbletest;

namespace {

// Exercises the basic canvas: a brush picture decides which pixels a stamp touches, and a target
// picture gives the colour at those pixels. Most tests set a brush and a target, sometimes fill
// the canvas first, paint points or segments, and compare pixels read back with values worked out
// by hand. Others check that refused input leaves the earlier state in force, and that each canvas
// has its own shader state. The helper functions for stamp spacing, pixel lookup, sprite readback
// and program names are also tested directly.
const Color4B kClear(0, 0, 0, 0);

class ScribbleNodeTest : public CanvasFixture {
protected:
    // A 64 x 64 canvas at the world origin with an opaque 8 x 8 brush and the gradient target
    // centred on it.
    ScribbleNode* gradientCanvas()
    {
        ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(64, 64);
        canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
        // A target of the canvas's own size at its centre means that a canvas column equals the
        // target column and only the rows are flipped.
        canvas->useTarget(sprite(64, 64, gradient), Vec2(32, 32));
        return canvas;
    }
};

TEST_F(ScribbleNodeTest, AStampCopiesTheTargetUnderTheBrushAndNothingElse)
{
    ScribbleNode* canvas = gradientCanvas();
    canvas->paint(Vec2(20, 30));
    const CanvasPixels px = readCanvas(canvas);
    ASSERT_EQ(px.width, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // An 8-pixel brush centred at (20, 30) covers x 16 to 23 and y 26 to 33. The loop
            // visits the whole canvas, so stray paint outside that square fails too.
            const bool under = x >= 16 && x < 24 && y >= 26 && y < 34;
            // Canvas row y (from the bottom) shows target row 63 - y (from the top).
            const Color4B want = under ? gradient(x, 63 - y) : kClear;
            ASSERT_TRUE(near(px.at(x, y), want)) << x << "," << y << " " << text(px.at(x, y));
        }
    }
}

TEST_F(ScribbleNodeTest, TheTargetLinesUpWhereverItIsPlaced)
{
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(64, 64);
    canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
    // A 32 x 32 gradient whose centre sits at (40, 24): its top-left texel lies on canvas
    // pixel (24, 39).
    canvas->useTarget(sprite(32, 32, gradient), Vec2(40, 24));
    // Covers x 32 to 39 and y 24 to 31, wholly inside the target, which spans x 24 to 55 and y 8
    // to 39.
    canvas->paint(Vec2(36, 28));
    const CanvasPixels px = readCanvas(canvas);
    for (int y = 24; y < 32; ++y) {
        for (int x = 32; x < 40; ++x) {
            // With the top-left texel at (24, 39), canvas pixel (32, 24) shows target texel (8,
            // 15).
            const Color4B want = gradient(x - 24, 39 - y);
            ASSERT_TRUE(near(px.at(x, y), want)) << x << "," << y << " " << text(px.at(x, y));
        }
    }
}

// Each brush type on a canvas filled with opaque blue, painting a half-transparent red target
// through a brush whose right half is transparent (alpha-tested away).
TEST_F(ScribbleNodeTest, BrushTypesBlendAsTheirTableSays)
{
    struct Case {
        const char* name;
        int type;
        // The two flags place setAntiAliasingBrush before or after useBrush. The order matters:
        // type 0 picks its blending when it is chosen, so switching anti-aliasing on afterwards
        // does not change it.
        bool antiAliasingBeforeType;
        bool antiAliasingAfterType;
        bool solid;
        Color4B want;
    };
    // The target's alpha 128 is about 0.5. Painting over premultiplied keeps red 128 and leaves
    // blue 255 * 0.5 = 127. Straight alpha also scales the source: red 128 * 0.5 = 64, and alpha
    // 64 + 127 = 191. Fading ignores the target colour and gives 255 * (1 - 0.2) = 204 in blue and
    // alpha.
    const Case cases[] = {
        {"replace, alpha included", 0, false, false, true, Color4B(128, 0, 0, 128)},
        {"replace chosen with anti-aliasing paints over", 0, true, false, true, Color4B(128, 0, 127, 255)},
        {"anti-aliasing switched on later keeps replacing", 0, false, true, true, Color4B(128, 0, 0, 128)},
        {"paint over premultiplied", 1, false, false, true, Color4B(128, 0, 127, 255)},
        {"paint over straight alpha", 2, false, false, true, Color4B(64, 0, 127, 191)},
        {"fade by 1 - rate", 3, false, false, false, Color4B(0, 0, 204, 204)},
        {"clear", 4, false, false, true, Color4B(0, 0, 0, 0)},
    };
    const Color4B blue(0, 0, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
        // At (16, 16) the opaque half of the brush falls on x 12 to 15 and the transparent half on
        // 16 to 19, so x = 13 is painted and x = 18 is not.
        canvas->getScribble()->setBrush(texture(8, 8, [](int x, int) {
            return x < 4 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
        }));
        canvas->useTarget(sprite(32, 32, solid(Color4B(128, 0, 0, 128))), Vec2(16, 16));
        canvas->getCanvas()->clear(0.f, 0.f, 1.f, 1.f);
        if (c.antiAliasingBeforeType) canvas->setAntiAliasingBrush(true);
        canvas->useBrush(c.type);
        if (c.antiAliasingAfterType) canvas->setAntiAliasingBrush(true);
        // The rate is passed in every case, but it only shows in the result of the fading one,
        // which is also the one that is not solid.
        canvas->setBrushSolid(c.solid, 0.2f);
        canvas->paint(Vec2(16, 16));
        const CanvasPixels px = readCanvas(canvas);
        EXPECT_TRUE(near(px.at(13, 16), c.want, 2)) << text(px.at(13, 16));
        // Under the transparent half of the brush, and outside the brush: untouched.
        EXPECT_TRUE(near(px.at(18, 16), blue)) << text(px.at(18, 16));
        EXPECT_TRUE(near(px.at(4, 4), blue)) << text(px.at(4, 4));
    }
}

TEST_F(ScribbleNodeTest, FadeMultipliesByOneMinusRateAtEveryStamp)
{
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
    canvas->useTarget(sprite(32, 32, solid(Color4B(255, 255, 255, 255))), Vec2(16, 16));
    canvas->getCanvas()->clear(1.f, 1.f, 1.f, 1.f);
    canvas->useBrush(3);
    canvas->setBrushSolid(false, 0.2f);
    canvas->paint(Vec2(16, 16));
    canvas->paint(Vec2(16, 16));
    // Two stamps give 255 * 0.8 * 0.8 = 163. All four channels fade together, so the pixel stays
    // premultiplied.
    EXPECT_TRUE(near(readCanvas(canvas).at(16, 16), Color4B(163, 163, 163, 163), 2));
}

TEST_F(ScribbleNodeTest, BrushAndTargetAlphaTestsSkipTexels)
{
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    // Brush alpha 100 on the left, 200 on the right; target alpha 50 on top, 255 below.
    canvas->getScribble()->setBrush(texture(8, 8, [](int x, int) {
        const uint8_t a = x < 4 ? 100 : 200;
        return Color4B(a, a, a, a);
    }));
    canvas->useTarget(sprite(32, 32, [](int, int y) {
        return y < 16 ? Color4B(50, 0, 0, 50) : Color4B(0, 255, 0, 255);
    }), Vec2(16, 16));
    // 150 lies between the two brush alphas, so only the right half (canvas x 16 to 19) paints.
    // The target test at 100 then rejects the upper half of the target, which is canvas rows 16
    // and up.
    canvas->setBrushAlphaTestValue(150.f / 255.f);
    canvas->getScribble()->setTargetAlphaTestValue(100.f / 255.f);
    canvas->paint(Vec2(16, 16));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(13, 14), kClear)) << "brush texel at the test value";
    EXPECT_TRUE(near(px.at(18, 17), kClear)) << "target texel below the test value";
    // This pixel passes both tests and gets the target's full 255: the brush alpha of 200 only
    // decides whether the pixel is painted and does not dim it.
    EXPECT_TRUE(near(px.at(18, 14), Color4B(0, 255, 0, 255))) << text(px.at(18, 14));
}

TEST_F(ScribbleNodeTest, AlphaTestValuesOutsideZeroToOneAreReportedAndUsed)
{
    ScribbleNode* canvas = gradientCanvas();
    // The value is logged but not clamped. If it were cut to 1.0 or ignored, this would have to be
    // tested differently, since the empty canvas below relies on 1.5 being in force.
    canvas->setBrushAlphaTestValue(1.5f);
    EXPECT_EQ(logCount("Apha value must in [0.0,1.0]"), 1);
    canvas->paint(Vec2(20, 20));
    EXPECT_TRUE(near(readCanvas(canvas).at(20, 20), kClear)) << "every brush texel is at or below 1.5";
}

TEST_F(ScribbleNodeTest, StampsOnTheEdgeDrawAndOutsideAreSkipped)
{
    ScribbleNode* canvas = gradientCanvas();
    // Stamps are skipped by their centre, and a centre exactly on the border counts as inside. The
    // brush at x = -0.5 would reach to 3.5 and the one at y = 64.5 down to 60.5, so the pixels
    // read below would be painted if those stamps were merely clipped.
    canvas->paint(std::vector<Vec2>{Vec2(64, 64), Vec2(-0.5f, 10), Vec2(10, 64.5f)});
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_EQ(px.at(62, 62).a, 255) << "the corner stamp is drawn";
    EXPECT_EQ(px.at(1, 10).a, 0);
    EXPECT_EQ(px.at(10, 62).a, 0);
}

TEST_F(ScribbleNodeTest, SegmentsStampEveryQuarterBrushWidthLeavingTheEndOut)
{
    // Fading by half at each stamp counts the stamps over a pixel.
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(40, 20);
    canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
    canvas->useTarget(sprite(40, 20, solid(Color4B(255, 255, 255, 255))), Vec2(20, 10));
    canvas->getCanvas()->clear(1.f, 1.f, 1.f, 1.f);
    canvas->useBrush(3);
    canvas->setBrushSolid(false, 0.5f);
    // Step 2: stamps centred at x = 10, 12, 14, 16, 18.
    canvas->paint(Vec2(10, 10), Vec2(20, 10));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_NEAR(px.at(7, 10).a, 128, 2) << "one stamp (x = 10)";
    EXPECT_EQ(px.at(5, 10).a, 255) << "before the start";
    // Each stamp halves the value, so three give 255 / 8 = 32.
    EXPECT_NEAR(px.at(10, 10).a, 32, 2) << "three stamps (x = 10, 12, 14)";
    // The stamp at 18 covers 14 to 21. One at the end point 20 would cover 16 to 23, halving this
    // pixel again and also touching x = 23.
    EXPECT_NEAR(px.at(21, 10).a, 128, 2) << "only x = 18; the end point is not stamped";
    EXPECT_EQ(px.at(23, 10).a, 255);
}

TEST_F(ScribbleNodeTest, NarrowAndEmptyBrushesStillAdvanceAlongASegment)
{
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    canvas->useTarget(sprite(32, 32, solid(Color4B(0, 0, 255, 255))), Vec2(16, 16));
    // No brush picture yet: nothing is stamped, and the segment ends.
    canvas->paint(Vec2(2, 16), Vec2(30, 16));
    EXPECT_EQ(readCanvas(canvas).at(16, 16).a, 0);
    // A 3-pixel brush: step 1.
    canvas->getScribble()->setBrush(texture(3, 3, solid(Color4B(255, 255, 255, 255))));
    canvas->paint(Vec2(2, 16), Vec2(30, 16));
    const CanvasPixels px = readCanvas(canvas);
    // A quarter of 3 is below 1, so the step is held at 1. The centres run from 2 to 29, and the
    // last stamp ends at 30.5, short of the centre of the next pixel over.
    for (int x = 1; x < 29; ++x) ASSERT_EQ(px.at(x, 16).a, 255) << x;
    EXPECT_EQ(px.at(30, 16).a, 0);
}

TEST(ScribbleUtilTest, InterpolateGivesTheStampPoints)
{
    struct Case {
        Vec2 from, to;
        float step;
        std::vector<Vec2> want;
    };
    // The cases fix these rules: the step is cut to a whole number (2.9 becomes 2) and is at least
    // 1, so 0 and -4 cannot stall the walk. Points start at `from` and go on while their distance
    // is below the whole-number length, which leaves `to` out. A length of 5 with step 2 gives 0,
    // 2, 4. A length under 1 gives no points, so a tap must be painted as a single point.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 2, {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}},
        {{0, 0}, {0.9f, 0}, 1, {}},
        {{5, 5}, {5, 5}, 2, {}},
        {{0, 0}, {3, 0}, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {3, 0}, -4, {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {0, -5}, 2.9f, {{0, 0}, {0, -2}, {0, -4}}},
    };
    for (const Case& c : cases) {
        const auto got = ScribbleUtil::getInstance()->interpolate(c.from, c.to, c.step);
        // Stops here on a different count, because the loop indexes `want` by the size of `got`.
        ASSERT_EQ(got.size(), c.want.size()) << c.to.x << "," << c.to.y << " step " << c.step;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.want[i].x, 1e-4);
            EXPECT_NEAR(got[i].y, c.want[i].y, 1e-4);
        }
    }
}

TEST_F(ScribbleNodeTest, TwoCanvasesPaintedAlternatelyKeepTheirOwnTargets)
{
    ScribbleNode* red = canvasAtOrigin<ScribbleNode>(32, 32);
    ScribbleNode* green = canvasAtOrigin<ScribbleNode>(32, 32);
    for (ScribbleNode* canvas : {red, green}) {
        canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
    }
    red->useTarget(sprite(32, 32, solid(Color4B(255, 0, 0, 255))), Vec2(16, 16));
    green->useTarget(sprite(16, 16, solid(Color4B(0, 255, 0, 255))), Vec2(24, 24));
    // Alternating is the point of the test: if the canvases shared shader state, each stamp would
    // use the target set up for the other canvas, and painting one fully before the other could
    // hide that.
    for (int i = 0; i < 3; ++i) {
        red->paint(Vec2(6.f + 8 * i, 6));
        green->paint(Vec2(20.f + 4 * i, 24));
    }
    const CanvasPixels r = readCanvas(red), g = readCanvas(green);
    EXPECT_TRUE(near(r.at(6, 6), Color4B(255, 0, 0, 255))) << text(r.at(6, 6));
    EXPECT_TRUE(near(r.at(22, 6), Color4B(255, 0, 0, 255))) << text(r.at(22, 6));
    EXPECT_TRUE(near(g.at(24, 24), Color4B(0, 255, 0, 255))) << text(g.at(24, 24));
    // Red was painted along y = 6 only and green along y = 24 only, so paint here would have come
    // from the other canvas.
    EXPECT_EQ(r.at(24, 24).a, 0);
    EXPECT_EQ(g.at(6, 6).a, 0);
    EXPECT_NE(red->getScribble()->getBrush()->getGLProgramState(),
              green->getScribble()->getBrush()->getGLProgramState());
}

TEST_F(ScribbleNodeTest, ADestroyedCanvasTakesItsProgramAlong)
{
    std::string name;
    {
        RefPtr<ScribbleNode> canvas(ScribbleNode::create(Size(16, 16)));
        // The name contains the scribble's address, so it has to be built while the canvas is
        // alive.
        name = ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName",
                                                                      canvas->getScribble());
        ASSERT_NE(GLProgramCache::getInstance()->getGLProgram(name), nullptr);
    }
    stepFrames(1); // the autorelease pool lets go
    // The cache holds programs by name, so the entry has to be removed explicitly. As names come
    // from addresses, a leftover could be found by a later canvas created at the same address.
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(name), nullptr);
}

TEST_F(ScribbleNodeTest, StampingWithoutATargetChangesNothing)
{
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
    canvas->getCanvas()->clear(0.f, 0.f, 1.f, 1.f);
    canvas->paint(Vec2(16, 16));
    canvas->paint(Vec2(10, 10), Vec2(20, 20));
    EXPECT_TRUE(near(readCanvas(canvas).at(16, 16), Color4B(0, 0, 255, 255)));
    // The single stamp and the whole segment together produce one message, so a drag without a
    // target does not flood the log.
    EXPECT_EQ(logCount("stamps are skipped"), 1);
}

TEST_F(ScribbleNodeTest, MissingPicturesAreRefusedAndTheOldStateKept)
{
    const std::string brush = tempDir() + "brush.png";
    const std::string target = tempDir() + "target.png";
    writePng(brush, 8, 8, solid(Color4B(255, 255, 255, 255)));
    writePng(target, 32, 32, solid(Color4B(0, 0, 255, 255)));
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    ASSERT_TRUE(canvas->useBrush(brush, 0));
    ASSERT_TRUE(canvas->useTarget(target));
    // Both pointers are kept for comparison after the refused calls, which must replace neither
    // object.
    Texture2D* brushTexture = canvas->getScribble()->getBrush()->getTexture();
    Sprite* targetSprite = canvas->getScribble()->getTarget();

    EXPECT_FALSE(canvas->useBrush("", 1));
    EXPECT_FALSE(canvas->useBrush(tempDir() + "none.png", 1));
    EXPECT_EQ(logCount("brush is null"), 1);
    EXPECT_FALSE(canvas->useBrush(tempDir() + "none.png", 1, 2.f));
    // The picture exists here; it is the scale of 0 that is refused.
    EXPECT_FALSE(canvas->useBrush(brush, 1, 0.f));
    EXPECT_FALSE(canvas->useTarget(tempDir() + "none.png"));
    EXPECT_FALSE(canvas->addTarget(tempDir() + "none.png", Vec2(3, 3)));
    // The cast picks the Sprite overload, since a bare nullptr could also convert to a path
    // string.
    EXPECT_FALSE(canvas->useTarget(static_cast<Sprite*>(nullptr)));
    canvas->paint(tempDir() + "none.png");
    EXPECT_EQ(canvas->getScribble()->getBrush()->getTexture(), brushTexture);
    // The refused calls asked for type 1, so the type must not be set before the picture has been
    // accepted.
    EXPECT_EQ(canvas->getScribble()->getBrushType(), 0);
    EXPECT_EQ(canvas->getScribble()->getTarget(), targetSprite);
    canvas->paint(Vec2(16, 16));
    EXPECT_TRUE(near(readCanvas(canvas).at(16, 16), Color4B(0, 0, 255, 255)));
}

TEST_F(ScribbleNodeTest, TargetsByPathKeepTheirSpriteAndPosition)
{
    const std::string path = tempDir() + "target.png";
    writePng(path, 32, 32, solid(Color4B(0, 0, 255, 255)));
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    // Registers a target with its position; the useTarget call without a position then finds both.
    ASSERT_TRUE(canvas->addTarget(path, Vec2(5, 6)));
    ASSERT_TRUE(canvas->useTarget(path));
    Sprite* target = canvas->getScribble()->getTarget();
    EXPECT_EQ(target->getPosition(), Vec2(5, 6));
    // With a path, a new position moves the sprite already registered instead of making a second
    // one.
    ASSERT_TRUE(canvas->useTarget(path, Vec2(16, 16)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), target);
    EXPECT_EQ(target->getPosition(), Vec2(16, 16));
    // Another sprite on the same texture leaves the old one (and its position) in force.
    Sprite* twin = Sprite::createWithTexture(target->getTexture());
    // Returns true although the old sprite stays, because the check goes by texture and not by
    // sprite. Callers cannot take success to mean that their own sprite is now the target.
    ASSERT_TRUE(canvas->useTarget(twin, Vec2(1, 1)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), target);
}

TEST_F(ScribbleNodeTest, ScaledBrushesAreBakedAndSpacedOnTheBakedSize)
{
    const std::string brush = tempDir() + "brush.png";
    writePng(brush, 8, 8, solid(Color4B(255, 255, 255, 255)));
    ScribbleNode* canvas = gradientCanvas();
    ASSERT_TRUE(canvas->useBrush(brush, 0, 2.f));
    EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), Size(16, 16));
    EXPECT_EQ(logCount("Warning: Dot use this function frequently"), 1);
    // The 16-pixel brush covers 24 to 39 on both axes. Pixel (25, 38) is inside that but outside
    // the 28 to 35 an unscaled brush would reach.
    canvas->paint(Vec2(32, 32));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(25, 38), gradient(25, 63 - 38))) << text(px.at(25, 38));
    EXPECT_EQ(px.at(22, 32).a, 0);
}

TEST_F(ScribbleNodeTest, PaintingPicturesAndResettingTheCanvas)
{
    const std::string picture = tempDir() + "picture.png";
    writePng(picture, 8, 8, solid(Color4B(255, 0, 0, 255)));
    ScribbleNode* canvas = canvasAtOrigin<ScribbleNode>(32, 32);
    canvas->paint(picture);
    Sprite* dot = sprite(4, 4, solid(Color4B(0, 255, 0, 255)));
    dot->setPosition(Vec2(20, 20));
    // Whole pictures are drawn without brush or target. A sprite goes where its own position says,
    // so this one covers 18 to 21, while the picture given by path starts at the canvas's
    // lower-left corner.
    canvas->paint(dot);
    CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(3, 3), Color4B(255, 0, 0, 255))) << "anchored at the canvas origin";
    EXPECT_EQ(px.at(9, 9).a, 0);
    EXPECT_TRUE(near(px.at(20, 20), Color4B(0, 255, 0, 255)));

    // A reset must also undo fading and tinting of the sprite that shows the canvas, so both are
    // changed beforehand to make the later checks mean something.
    canvas->getCanvas()->getSprite()->setOpacity(40);
    canvas->getCanvas()->getSprite()->setColor(Color3B(10, 20, 30));
    EXPECT_TRUE(canvas->resetCanvas());
    px = readCanvas(canvas);
    for (int y = 0; y < 32; ++y) {
        // Tolerance 0: a cleared canvas has to be exactly transparent, with no faint remains.
        for (int x = 0; x < 32; ++x) ASSERT_TRUE(near(px.at(x, y), kClear, 0)) << x << "," << y;
    }
    EXPECT_EQ(canvas->getCanvas()->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getCanvas()->getSprite()->getColor(), Color3B(255, 255, 255));
}

TEST(ScribbleUtilColourTest, GetColorReadsClampedPixels)
{
    // Red encodes the column and green the row, counted from the top, so each expected colour
    // names the texel that was read.
    const auto rgba = texels(4, 2, [](int x, int y) { return Color4B(uint8_t(x * 10), uint8_t(y * 100), 7, 200); });
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 2, 8, false));
    ScribbleUtil* util = ScribbleUtil::getInstance();
    struct Case { Vec2 at; Color4B want; };
    // Row = height - y, cut to a whole number and clamped: y = 0.5 gives 1.5, which is row 1,
    // while y = 99 gives -97, which becomes row 0.
    const Case cases[] = {
        {{0.5f, 1.5f}, Color4B(0, 0, 7, 200)},     // row 2 - 1.5 -> 0 (the top row)
        {{3.9f, 0.5f}, Color4B(30, 100, 7, 200)},  // the bottom row
        {{-5, -5}, Color4B(0, 100, 7, 200)},       // clamped to the bottom-left
        {{99, 99}, Color4B(30, 0, 7, 200)},        // clamped to the top-right
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util->getColor(image.get(), c.at), c.want) << c.at.x << "," << c.at.y;
    }
    // An image that was created but never given pixels reads as transparent black, the same as a
    // null image.
    RefPtr<Image> empty(Image::create());
    EXPECT_EQ(util->getColor(empty.get(), Vec2(1, 1)), Color4B(0, 0, 0, 0));
    EXPECT_EQ(util->getColor(nullptr, Vec2(1, 1)), Color4B(0, 0, 0, 0));
}

TEST(ScribbleUtilTimeTest, MillisecondsFitSixtyFourBits)
{
    // 2^31 is one more than a signed 32-bit integer can hold, so a time squeezed through such a
    // type could not pass.
    EXPECT_GT(ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds(), int64_t(1) << 31);
    char buffer[32];
    // The text %p produces differs between platforms, so the expected suffix is printed here in
    // the same way and not written out.
    std::snprintf(buffer, sizeof buffer, "%p", static_cast<void*>(buffer));
    EXPECT_EQ(ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", buffer),
              std::string("kScribbleShaderName") + buffer);
}

} // namespace

namespace {

TEST_F(ScribbleNodeTest, GetImageReadsASpriteBackTopRowFirst)
{
    // Different colours in the two rows reveal an upside-down readback, which a plain picture
    // would not.
    Sprite* picture = sprite(4, 2, [](int, int y) { return y == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
    picture->setPosition(Vec2(100, 100));
    Image* image = ScribbleUtil::getInstance()->getImage(picture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    // In a picture 2 high, y = 1.5 is the top row and y = 0.5 the bottom one.
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(image, Vec2(1, 1.5f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(image, Vec2(1, 0.5f)), Color4B(0, 0, 255, 255));
    // Reading the sprite back must leave it where the caller put it, even if it has to be drawn
    // elsewhere for the purpose.
    EXPECT_EQ(picture->getPosition(), Vec2(100, 100));
    EXPECT_EQ(ScribbleUtil::getInstance()->getImage(nullptr), nullptr);
}

} // namespace
