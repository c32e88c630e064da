/*
 * Draws sprites and colour layers built from tiny generated images and compares single pixels of
 * the result with values worked out by hand. Most sprites come from a helper that enlarges them 20
 * times from a fixed corner, so one source pixel becomes a 20 x 20 block and a probe can sit well
 * inside it. Other tests read the renderer's batch and vertex counts or the log. A picture change
 * needs at least one more frame before its pixels are read.
 */
#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using rendertest::near;

namespace {

class SpriteRenderTest : public AppFixture {
protected:
    // 4 x 2 picture: left half opaque red, right half green at alpha 128 (straight in the file).
    std::string halves()
    {
        return rendertest::writePng(tempDir() + "halves.png", 4, 2, [](int x, int) {
            return x < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 128);
        });
    }
    // A sprite scaled 20x with nearest filtering, bottom-left at (100, 100).
    Sprite* big(const std::string& file)
    {
        Sprite* s = Sprite::create(file);
        // ASSERT_NE returns without a value, so it cannot be used in a function that returns a
        // pointer. The failure is recorded here and null is passed on, which the callers that
        // dereference the sprite stop at with their own ASSERT_NE.
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        // The filter belongs to the texture, not to the sprite, so it also applies to other
        // sprites drawing from the same texture object.
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(100.f, 100.f);
        s->setScale(20.f);
        return s;
    }
    Renderer* renderer() { return Director::getInstance()->getRenderer(); }
};

TEST_F(SpriteRenderTest, DrawsPremultipliedPixelsUpright)
{
    Sprite* s = big(halves());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getTexture()->hasPremultipliedAlpha());
    EXPECT_EQ(s->getContentSize(), Size(4.f, 2.f));
    rendertest::show(*this, s);
    // Over a black clear, ONE / ONE_MINUS_SRC_ALPHA of premultiplied green 128 gives 128 green.
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(255, 0, 0, 255)));
    // The sprite covers x 100 to 180 and y 100 to 140, so this point is in the fourth source
    // column. Stored green is 255 * 128 / 255 = 128 and is added unscaled to black. Without
    // premultiplication the result would be 255, and multiplying by alpha twice would give about
    // 64.
    EXPECT_TRUE(near(readPixel(170, 130), Color4B(0, 128, 0, 255)));
    // One point is left of the sprite, the other is to its right and just above it, so a quad that
    // is too large or misplaced shows up.
    EXPECT_TRUE(near(readPixel(90, 110), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(190, 141), Color4B(0, 0, 0, 255)));
}

TEST_F(SpriteRenderTest, FlipsAndRowOrder)
{
    // Top row blue, bottom row white: upright means blue above.
    std::string file = rendertest::writePng(tempDir() + "rows.png", 2, 2, [](int x, int y) {
        // The two top pixels differ so that a horizontal flip is visible; the white bottom row
        // tells a vertical flip apart from it.
        if (y == 0) return x == 0 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255);
        return Color4B(255, 255, 255, 255);
    });
    // With a horizontal flip the yellow pixel moves to the top left while the bottom left stays
    // white. With a vertical flip the rows trade places, giving white above and blue below.
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, bottomLeft;
    } cases[] = {
        {false, false, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {true, false, {255, 255, 0, 255}, {255, 255, 255, 255}},
        {false, true, {255, 255, 255, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Sprite* s = big(file);
        ASSERT_NE(s, nullptr);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        rendertest::show(*this, s);
        // At 20 times, the 2 x 2 picture covers 100 to 140 on both axes, so these points fall in
        // the left column, one in the upper and one in the lower row.
        EXPECT_TRUE(near(readPixel(105, 135), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(readPixel(105, 105), c.bottomLeft)) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteRenderTest, ColourAndOpacityArePremultiplied)
{
    std::string file = rendertest::writePng(tempDir() + "white.png", 2, 2,
                                            [](int, int) { return Color4B(255, 255, 255, 255); });
    Sprite* s = big(file);
    ASSERT_NE(s, nullptr);
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);
    rendertest::show(*this, s);
    // White times the red colour is (255, 0, 0), and opacity 128 must scale the colour as well as
    // the alpha, giving 128. If it changed the alpha alone, the source factor ONE would leave red
    // at 255.
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(128, 0, 0, 255)));
}

TEST_F(SpriteRenderTest, SetTextureByPathResetsRectByTextureKeepsIt)
{
    std::string a = rendertest::writePng(tempDir() + "a.png", 8, 8,
                                         [](int, int) { return Color4B(255, 0, 0, 255); });
    std::string b = rendertest::writePng(tempDir() + "b.png", 16, 4,
                                         [](int, int) { return Color4B(0, 255, 0, 255); });
    // The sprite starts with a quarter of an 8 x 8 texture, so a kept rectangle can be told from
    // one reset to a full texture.
    Sprite* s = Sprite::create(a, Rect(0, 0, 4, 4));
    ASSERT_NE(s, nullptr);
    Texture2D* tb = Director::getInstance()->getTextureCache()->addImage(b);
    ASSERT_NE(tb, nullptr);
    // Passing a texture object swaps the image under the existing rectangle, which suits sheets of
    // the same layout; passing a path, as below, selects the whole 16 x 4 image and resizes the
    // content.
    s->setTexture(tb);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 4));
    s->setTexture(b);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 16, 4));
    EXPECT_EQ(s->getContentSize(), Size(16, 4));
    s->setTexture(tempDir() + "missing.png");
    // A failed load keeps the previous texture. The pointer comparison also shows that loading by
    // path gave the very object the texture cache had returned for that file.
    EXPECT_EQ(s->getTexture(), tb);
    EXPECT_GE(logCount("missing.png"), 1);
}

TEST_F(SpriteRenderTest, BatchesByTextureAndSortsByGlobalZ)
{
    std::string red = rendertest::writePng(tempDir() + "r.png", 2, 2,
                                           [](int, int) { return Color4B(255, 0, 0, 255); });
    std::string blue = rendertest::writePng(tempDir() + "b.png", 2, 2,
                                            [](int, int) { return Color4B(0, 0, 255, 255); });
    Scene* scene = Scene::create();
    // Fifty sprites share one texture, so their quads can be merged: 50 * 4 = 200 vertices in a
    // single batch.
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::create(red);
        s->setPosition(float(10 + i * 2), 10.f);
        scene->addChild(s);
    }
    Director::getInstance()->runWithScene(scene);
    stepFrames(2);
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 200u);

    // Alternating textures cannot batch.
    Scene* mixed = Scene::create();
    // The children have equal z and are drawn in the order they were added, so the texture changes
    // at every step and ten sprites need ten batches. The count is exact, so batches of the
    // earlier scene must not be carried over.
    for (int i = 0; i < 10; ++i) mixed->addChild(Sprite::create(i % 2 ? red : blue));
    Director::getInstance()->replaceScene(mixed);
    stepFrames(2);
    EXPECT_EQ(renderer()->getDrawnBatches(), 10u);

    // A higher global z draws on top even when visited first.
    Sprite* top = big(blue);
    Sprite* under = big(red);
    // Both sprites cover the probe, and the red one is added last, so by arrival it would hide the
    // blue one. The global z must override that order.
    top->setGlobalZOrder(1.f);
    Scene* z = Scene::create();
    z->addChild(top);
    z->addChild(under);
    Director::getInstance()->replaceScene(z);
    stepFrames(2);
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(0, 0, 255, 255)));
}

TEST_F(SpriteRenderTest, LayerColorFillsItsRectangle)
{
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100.f, 50.f);
    ASSERT_NE(layer, nullptr);
    layer->setPosition(20.f, 30.f);
    rendertest::show(*this, layer);
    // The layer spans x 20 to 120 and y 30 to 80. The probes lie 2 pixels inside and outside the
    // right and upper edges, which catches a size that is off by more than that.
    EXPECT_TRUE(near(readPixel(25, 35), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(118, 78), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(122, 35), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(25, 82), Color4B(0, 0, 0, 255)));
    layer->setOpacity(128);
    // The layer is already on stage, so one frame is enough to show the new opacity: blue 255 at
    // 128 over black gives 128.
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(25, 35), Color4B(0, 0, 128, 255)));
}

TEST_F(SpriteRenderTest, BrokenShaderLogsAndFallsBackToDefault)
{
    GLProgram* broken = GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(),
                                                        "void main() { this is not glsl }",
                                                        "BrokenBrush");
    // A compile error yields null rather than a half-built program, and the log names it by the
    // third argument.
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(logCount("BrokenBrush"), 1);
    Sprite* s = big(halves());
    ASSERT_NE(s, nullptr);
    // The state is made from a null program on purpose. The sprite must still appear, and its
    // usual red shows that the default program was used.
    s->setGLProgramState(GLProgramState::create(broken));
    rendertest::show(*this, s);
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(255, 0, 0, 255)));
}

TEST_F(SpriteRenderTest, ProgramUniformsByNameUnknownIgnored)
{
    // The output is u_tint when u_mix is 0 and the colour of s_extra when it is 1, scaled by the
    // alpha of the sprite's own texture. The varying v_texCoord has to match the one the default
    // vertex source writes, or the program would not link.
    const char* tint = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_extra;
uniform vec4 u_tint;
uniform float u_mix;
void main() {
    vec4 base = texture2D(u_texture, v_texCoord);
    gl_FragColor = mix(u_tint, texture2D(s_extra, v_texCoord), u_mix) * base.a;
}
)";
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(), tint,
                                                         "TintTest");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    std::string white = rendertest::writePng(tempDir() + "w.png", 2, 2,
                                             [](int, int) { return Color4B(255, 255, 255, 255); });
    std::string green = rendertest::writePng(tempDir() + "g.png", 2, 2,
                                             [](int, int) { return Color4B(0, 255, 0, 255); });
    Texture2D* extra = Director::getInstance()->getTextureCache()->addImage(green);
    state->setUniformVec4("u_tint", Vec4(1.f, 0.f, 0.f, 1.f));
    state->setUniformFloat("u_mix", 0.f);
    state->setUniformTexture("s_extra", extra);
    // Neither name is declared in the shader. Setting them must leave the other values intact and
    // the sprite drawable.
    state->setUniformInt("u_not_declared", 7);
    state->setUniformVec2("another_unknown", Vec2(1.f, 2.f));
    Sprite* s = big(white);
    ASSERT_NE(s, nullptr);
    s->setGLProgramState(state);
    rendertest::show(*this, s);
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(255, 0, 0, 255)));
    // The value is changed after the state was handed to the sprite, so the next frame must read
    // it from the same state. Green also proves that the second sampler has its own texture;
    // reading the sprite's texture would give white.
    state->setUniformFloat("u_mix", 1.f);
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(110, 110), Color4B(0, 255, 0, 255)));
}

} // namespace
