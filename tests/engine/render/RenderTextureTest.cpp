#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using rendertest::near;

namespace {

class RenderTextureTest : public AppFixture {
protected:
    Color4B imagePixel(Image* image, int x, int row)
    {
        const unsigned char* p = image->getData() + (size_t(row) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // 2 x 2 picture: top row blue, bottom row red.
    std::string topBlue()
    {
        return rendertest::writePng(tempDir() + "tb.png", 2, 2, [](int, int y) {
            return y == 0 ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255);
        });
    }
};

TEST_F(RenderTextureTest, ShowsUprightAndReadsBackInDocumentedRowOrder)
{
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    Sprite* s = Sprite::create(topBlue());
    ASSERT_NE(s, nullptr);
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2::ZERO);
    s->setScale(2.f);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();

    // Read back flipped: row 0 is the top, as in any picture.
    Image* topDown = rt->newImage(true);
    ASSERT_NE(topDown, nullptr);
    EXPECT_TRUE(near(imagePixel(topDown, 1, 0), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(imagePixel(topDown, 1, 3), Color4B(255, 0, 0, 255)));
    // Unflipped: GL's bottom-up rows.
    Image* bottomUp = rt->newImage(false);
    EXPECT_TRUE(near(imagePixel(bottomUp, 1, 0), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(imagePixel(bottomUp, 1, 3), Color4B(0, 0, 255, 255)));

    // Its sprite shows it upright, centred on the node's position.
    rt->getSprite()->getTexture()->setAliasTexParameters();
    rt->setPosition(200.f, 200.f);
    rt->setScale(10.f);
    rendertest::show(*this, rt);
    EXPECT_TRUE(near(readPixel(200, 215), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(200, 185), Color4B(255, 0, 0, 255)));
}

TEST_F(RenderTextureTest, DrawsAtOnceOutsideTheFrame)
{
    RenderTexture* rt = RenderTexture::create(8, 8, Texture2D::PixelFormat::RGBA8888,
                                              RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->hasDepthStencil());
    rt->clear(0.f, 1.f, 0.f, 1.f);
    // No frame was stepped: the clear and the draw happened immediately.
    EXPECT_TRUE(near(imagePixel(rt->newImage(), 3, 3), Color4B(0, 255, 0, 255)));
    Sprite* s = Sprite::create(topBlue());
    s->setPosition(4.f, 4.f);
    s->setScale(4.f);
    rt->begin();
    s->visit();
    rt->end();
    EXPECT_TRUE(near(imagePixel(rt->newImage(), 3, 1), Color4B(0, 0, 255, 255)));
}

TEST_F(RenderTextureTest, FiveBrushBlendsOnKnownCanvasPixels)
{
    // Stamp: straight (0, 255, 255, 128) -> premultiplied (0, 128, 128, 128).
    std::string stamp = rendertest::writePng(tempDir() + "stamp.png", 4, 4,
                                             [](int, int) { return Color4B(0, 255, 255, 128); });
    // Canvas before each stamp: premultiplied (100, 50, 0, 200).
    const float c[4] = {100.f / 255.f, 50.f / 255.f, 0.f, 200.f / 255.f};
    struct Case {
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {{GL_ONE, GL_ZERO}, {0, 128, 128, 128}},
        {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {50, 153, 128, 228}},
        {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {50, 89, 64, 164}},
        {{GL_ZERO, GL_SRC_ALPHA}, {50, 25, 0, 100}},
        {{GL_ZERO, GL_ZERO}, {0, 0, 0, 0}},
    };
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    for (const Case& k : cases) {
        Sprite* s = Sprite::create(stamp);
        ASSERT_NE(s, nullptr);
        s->setBlendFunc(k.blend);
        s->setPosition(8.f, 8.f);
        rt->beginWithClear(c[0], c[1], c[2], c[3]);
        s->visit();
        rt->end();
        Image* image = rt->newImage();
        EXPECT_TRUE(near(imagePixel(image, 8, 8), k.expected))
            << "blend " << k.blend.src << "/" << k.blend.dst;
        // Outside the stamp the canvas is untouched.
        EXPECT_TRUE(near(imagePixel(image, 1, 1), Color4B(100, 50, 0, 200)));
    }
}

TEST_F(RenderTextureTest, SavesPngWithAlphaAndJpegAsRgb)
{
    RenderTexture* rt = RenderTexture::create(8, 4);
    ASSERT_NE(rt, nullptr);
    rt->clear(0.5f, 0.f, 0.f, 0.5f); // premultiplied half-transparent red
    ASSERT_TRUE(rt->saveToFile(tempDir() + "canvas.png", false));
    ASSERT_TRUE(rt->saveToFile("canvas.jpg"));  // relative: the writable folder
    Image* png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(tempDir() + "canvas.png"));
    EXPECT_EQ(png->getWidth(), 8);
    EXPECT_EQ(png->getHeight(), 4);
    // Straight in the file, premultiplied again on load: the same pixel comes back.
    EXPECT_TRUE(near(imagePixel(png, 2, 2), Color4B(128, 0, 0, 128), 3));
    Image* jpg = Image::create();
    ASSERT_TRUE(jpg->initWithImageFile(tempDir() + "canvas.jpg"));
    EXPECT_EQ(imagePixel(jpg, 2, 2).a, 255);
    EXPECT_GT(imagePixel(jpg, 2, 2).r, 200);
}

TEST_F(RenderTextureTest, ZeroOrNegativeSizeLogsAndGivesNull)
{
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 5}};
    for (const auto& s : sizes) {
        clearLog();
        EXPECT_EQ(RenderTexture::create(s[0], s[1]), nullptr);
        EXPECT_EQ(logCount("render texture of size"), 1);
    }
}

TEST_F(RenderTextureTest, ResumesTheScreenAfterwards)
{
    // A render texture used in the middle of a frame must not disturb the screen's drawing.
    Sprite* onScreen = Sprite::create(topBlue());
    onScreen->setAnchorPoint(Vec2::ZERO);
    onScreen->setPosition(300.f, 300.f);
    onScreen->setScale(20.f);
    onScreen->getTexture()->setAliasTexParameters();
    Scene* scene = rendertest::show(*this, onScreen);
    RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
    onScreen->schedule([rt](float) {
        rt->beginWithClear(1, 1, 1, 1);
        rt->end();
    }, "mid-frame");
    (void)scene;
    stepFrames(2);
    EXPECT_TRUE(near(readPixel(310, 335), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(310, 305), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(10, 10), Color4B(0, 0, 0, 255)));
}

TEST_F(RenderTextureTest, SpriteConvertsPointsThroughTheRenderTexture)
{
    RenderTexture* rt = RenderTexture::create(50, 40);
    ASSERT_NE(rt, nullptr);
    Sprite* sprite = rt->getSprite();
    EXPECT_EQ(sprite->getParent(), nullptr) << "linked, not a child";
    EXPECT_EQ(sprite->getTransformParent(), rt);

    // The sprite is centred on the node's position, so the node's position is texel (25, 20).
    rt->setPosition(100, 200);
    Vec2 p = sprite->convertToNodeSpace(Vec2(100, 200));
    EXPECT_NEAR(p.x, 25.f, 1e-3f);
    EXPECT_NEAR(p.y, 20.f, 1e-3f);

    // Under a moved, scaled and rotated parent every step of the chain counts.
    Node* holder = Node::create();
    holder->setPosition(300, 400);
    holder->setScale(2.f);
    holder->setRotation(90);
    holder->addChild(rt);
    rt->setPosition(10, 0);
    struct Case {
        Vec2 texel;
        Vec2 world;
    };
    // Holder space (10 + tx - 25, ty - 20), doubled, turned a quarter clockwise: (x, y) -> (y, -x).
    const Case cases[] = {{{25, 20}, {300, 380}}, {{0, 0}, {260, 430}}, {{50, 40}, {340, 330}}};
    for (const Case& c : cases) {
        Vec2 world = sprite->convertToWorldSpace(c.texel);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        Vec2 back = sprite->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.texel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.texel.y, 1e-3f);
    }

    // What the conversion says is where the pixels are.
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    holder->setRotation(0);
    holder->setPosition(200, 300);
    rendertest::show(*this, holder);
    Vec2 inside = sprite->convertToWorldSpace(Vec2(2, 2));
    Vec2 outside = sprite->convertToWorldSpace(Vec2(-2, -2));
    EXPECT_TRUE(near(readPixel(int(inside.x), int(inside.y)), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(int(outside.x), int(outside.y)), Color4B(0, 0, 0, 255)));
}

TEST_F(RenderTextureTest, SpriteLinkEndsWithTheRenderTextureOrAReplacement)
{
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->retain();
    rt->setPosition(50, 50);
    Sprite* first = rt->getSprite();
    first->retain();
    Sprite* second = Sprite::createWithTexture(rt->getTexture());
    rt->setSprite(second);
    EXPECT_FALSE(first->isTransformParentLinked());
    EXPECT_EQ(second->getTransformParent(), rt);

    second->retain();
    rt->release();
    stepFrames(1); // the frame's pool drops the last reference: the render texture goes
    EXPECT_FALSE(second->isTransformParentLinked());
    EXPECT_EQ(second->getTransformParent(), nullptr);
    Vec2 p = second->convertToNodeSpace(Vec2(4, 4));
    EXPECT_NEAR(p.x, 8.f, 1e-3f) << "now in its own space only";
    second->release();
    first->release();

    // A sprite taken from its render texture and put in the tree converts through its parent.
    RenderTexture* other = RenderTexture::create(8, 8);
    ASSERT_NE(other, nullptr);
    other->setPosition(50, 50);
    Node* holder = Node::create();
    holder->setPosition(200, 0);
    holder->addChild(other->getSprite());
    EXPECT_EQ(other->getSprite()->getTransformParent(), holder);
    Vec2 q = other->getSprite()->convertToNodeSpace(Vec2(200, 0));
    EXPECT_NEAR(q.x, 4.f, 1e-3f);
    EXPECT_NEAR(q.y, 4.f, 1e-3f);
}

} // namespace
