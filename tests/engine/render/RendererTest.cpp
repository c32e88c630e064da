/*
 * Queues hand-built custom, triangle and quad commands on the director's renderer and checks what
 * comes out: call order, batch and vertex counts, log lines and pixels. The tests that read pixels
 * clear to a known colour, queue their commands, call flush themselves and only then read, so no
 * frame has to be stepped between. Commands are told apart on screen by their translation, and
 * pixel positions count from the bottom left. The vertex data and program states that commands are
 * initialised with stay in locals of the test until the flush is over.
 */
#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using rendertest::near;

namespace {

class RendererTest : public AppFixture {
protected:
    Renderer* renderer() { return Director::getInstance()->getRenderer(); }
};

// A square of colour-only quad corners, size x size at the origin.
V3F_C4B_T2F_Quad square(float size, Color4B colour)
{
    // Only positions and colours are filled in. A caller that draws with a texture sets the
    // texture coordinates of the four corners itself.
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(0, 0, 0);
    q.br.vertices = Vec3(size, 0, 0);
    q.tl.vertices = Vec3(0, size, 0);
    q.tr.vertices = Vec3(size, size, 0);
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = colour;
    return q;
}

// A colour-only right triangle with legs of 40 at the origin, for triangle commands.
struct Triangle {
    // The colour goes to all three corners, so every covered pixel has the same value and a
    // reading does not depend on interpolation.
    explicit Triangle(Color4B colour)
    {
        verts[0].vertices = Vec3(0, 0, 0);
        verts[1].vertices = Vec3(40, 0, 0);
        verts[2].vertices = Vec3(0, 40, 0);
        for (auto& v : verts) v.colors = colour;
    }
    // The description is built from this object's own arrays, so the tests keep the Triangle in a
    // named local until the flush is done. The counts are three vertices and three indices.
    TrianglesCommand::Triangles triangles() const { return {verts, indices, 3, 3}; }
    V3F_C4B_T2F verts[3];
    const uint16_t indices[3] = {0, 1, 2};
};

TEST_F(RendererTest, CustomCommandsRunInStableGlobalZOrder)
{
    // Each command appends its letter when it runs, so the string records the order of execution.
    std::string order;
    CustomCommand cmds[5];
    const float z[5] = {0.f, -1.f, 0.f, 2.f, -1.f};
    for (int i = 0; i < 5; ++i) {
        cmds[i].init(z[i]);
        cmds[i].func = [&order, i] { order += char('a' + i); };
        renderer()->addCommand(&cmds[i]);
    }
    // Re-initialising a command after queuing it does not change what was queued.
    cmds[0].func = [&order] { order += 'X'; };
    // Sorted by z, b and e (-1) come first, then a and c (0), then d (2), with equal values in the
    // order they were queued: "beacd". An X in place of the a would mean the function set after
    // queuing was used.
    renderer()->flush();
    EXPECT_EQ(order, "beacd");
}

TEST_F(RendererTest, FlushDrawsNowAndTrianglesBatchWithTheirKey)
{
    // Two colour-only triangle commands with the same key form one draw call.
    const Triangle green(Color4B(0, 255, 0, 255));
    const TrianglesCommand::Triangles tri = green.triangles();
    TrianglesCommand a, b;
    // The two commands differ in their translation only, which shows that the transform is not
    // part of what separates batches.
    a.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(10, 10));
    b.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(100, 10));
    renderer()->clear(Color4F::BLACK);
    // The test compares the count before and after, so batches already pending do not matter.
    const unsigned before = renderer()->getPendingDrawnBatches();
    renderer()->addCommand(&a);
    renderer()->addCommand(&b);
    renderer()->flush();
    EXPECT_EQ(renderer()->getPendingDrawnBatches() - before, 1u);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(0, 255, 0, 255)));
    // This is (35, 35) inside the first triangle's 40 x 40 bounding square, but beyond its slanted
    // edge because 35 + 35 is more than 40. It stays black only if a triangle was drawn and not a
    // square.
    EXPECT_TRUE(near(readPixel(45, 45), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, QuadCommandsTooLargeForOneBatchAreRefusedAndTheRestStillDraws)
{
    // 16384 quads need 65536 vertices, one more than a batch's 16-bit indices can reach.
    std::vector<V3F_C4B_T2F_Quad> quads(16384);
    // All the quads lie on the same spot, so one pixel inside it tells whether any part of a
    // command was drawn.
    for (auto& q : quads) {
        q.bl.vertices = Vec3(0, 0, 0);
        q.br.vertices = Vec3(20, 0, 0);
        q.tl.vertices = Vec3(0, 20, 0);
        q.tr.vertices = Vec3(20, 20, 0);
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = Color4B(255, 0, 0, 255);
    }
    QuadCommand huge, fits;
    huge.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quads.data(), quads.size(),
              Mat4::translation(10, 10));
    // One quad fewer makes 16383 * 4 = 65532 vertices, with 65531 as the highest index, which
    // still fits. Both sides of the limit are tested from the same array.
    fits.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quads.data(),
              quads.size() - 1, Mat4::translation(100, 10));
    renderer()->clear(Color4F::BLACK);
    clearLog();
    // The refused command is queued first, so the test also shows that it does not stop the one
    // after it.
    renderer()->addCommand(&huge);
    renderer()->addCommand(&fits);
    renderer()->flush();
    EXPECT_EQ(logCount("quad command with 16384 quads refused"), 1);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(255, 0, 0, 255)));
}

TEST_F(RendererTest, CountsDrawCallsAndVerticesPerFrame)
{
    // Starts with an empty running scene, so that replaceScene below has a scene to replace.
    rendertest::show(*this, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B::RED, 10.f, 10.f));
    LayerColor* additive = LayerColor::create(Color4B::BLUE, 10.f, 10.f);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(additive);
    Director::getInstance()->replaceScene(scene);
    // Two frames are drawn, but the counts expected below are those of one: two batches, and two
    // layers of four vertices each. Counters that kept adding up would show more.
    stepFrames(2);
    // A different blend breaks the batch.
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 8u);
}

TEST_F(RendererTest, StatesOfOneProgramKeepTheirOwnUniformsFromBatchToBatchAndFrameToFrame)
{
    // The output is the tint times the vertex alpha. The quads are opaque white, so the pixel
    // shows the uniform's value itself.
    const char* tinted = R"(
precision mediump float;
varying vec4 v_fragmentColor;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint * v_fragmentColor.a; }
)";
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::positionColorVertexSource(),
                                                         tinted, "TintedQuads");
    ASSERT_NE(program, nullptr);
    // Both states use the same program and differ only in their uniform values, so changing state
    // does not change the program.
    RefPtr<GLProgramState> red(GLProgramState::create(program));
    RefPtr<GLProgramState> green(GLProgramState::create(program));
    const V3F_C4B_T2F_Quad q = square(20.f, Color4B(255, 255, 255, 255));
    // Draws three quads with the states red, green, red. The third is the telling one: the program
    // last held green's value, so red's has to be set again although that state was already used
    // in this flush. That is why first is expected at both x = 15 and x = 95.
    auto draw = [&](const Color4B& first, const Color4B& second) {
        QuadCommand a, b, c;
        a.init(0.f, nullptr, red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &q, 1,
               Mat4::translation(10, 10));
        b.init(0.f, nullptr, green.get(), BlendFunc::ALPHA_PREMULTIPLIED, &q, 1,
               Mat4::translation(50, 10));
        c.init(0.f, nullptr, red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &q, 1,
               Mat4::translation(90, 10));
        renderer()->clear(Color4F::BLACK);
        renderer()->addCommand(&a);
        renderer()->addCommand(&b);
        renderer()->addCommand(&c);
        renderer()->flush();
        EXPECT_TRUE(near(readPixel(15, 15), first));
        EXPECT_TRUE(near(readPixel(55, 15), second));
        EXPECT_TRUE(near(readPixel(95, 15), first));
    };
    red->setUniformVec4("u_tint", Vec4(1.f, 0.f, 0.f, 1.f));
    green->setUniformVec4("u_tint", Vec4(0.f, 1.f, 0.f, 1.f));
    draw(Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255));
    // The next flush swaps the values: what the program held last must not stick.
    red->setUniformVec4("u_tint", Vec4(0.f, 0.f, 1.f, 1.f));
    green->setUniformVec4("u_tint", Vec4(1.f, 0.f, 0.f, 1.f));
    // The states now hold the opposite of what their names suggest: red carries blue and green
    // carries red. Each expected colour differs from the one its quad had in the first round.
    draw(Color4B(0, 0, 255, 255), Color4B(255, 0, 0, 255));
}

TEST_F(RendererTest, AReorderedBatchOfQuadsAndTrianglesDrawsEveryPiece)
{
    // Queued as quad, triangle, quad; global z puts the triangle first. All three share a key,
    // so they draw as one batch whose vertices no longer follow the queue.
    const V3F_C4B_T2F_Quad q = square(20.f, Color4B(0, 0, 255, 255));
    const Triangle green(Color4B(0, 255, 0, 255));
    const TrianglesCommand::Triangles tri = green.triangles();
    QuadCommand a, c;
    TrianglesCommand b;
    // With z values 1, 0, 1 the drawing order becomes b, a, c. The triangle has three vertices
    // where a quad has four, so indices worked out from queue positions would point at the wrong
    // corners.
    a.init(1.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::translation(10, 10));
    b.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(100, 10));
    c.init(1.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::translation(200, 10));
    renderer()->clear(Color4F::BLACK);
    const unsigned before = renderer()->getPendingDrawnBatches();
    renderer()->addCommand(&a);
    renderer()->addCommand(&b);
    renderer()->addCommand(&c);
    renderer()->flush();
    // The pieces have to share one draw call; in separate ones the pixel checks below would say
    // nothing about mixing quads and triangles in a batch.
    EXPECT_EQ(renderer()->getPendingDrawnBatches() - before, 1u);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(215, 15), Color4B(0, 0, 255, 255)));
    // At (35, 25) from the triangle's corner this lies past its slanted edge, since 35 + 25 is
    // more than 40. Colour here would mean wrong vertices were joined.
    EXPECT_TRUE(near(readPixel(135, 35), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, OpaqueWhiteTexturedQuadsDrawTheTextureAndOtherColoursStillTint)
{
    // One opaque texel colour; quads 20 x 20 at x = 10, 50, 90, each a command of its own.
    std::vector<unsigned char> px(4 * 4 * 4);
    // Every texel is the same, so filtering cannot alter the colour and any difference comes from
    // the tint or the program.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 40;
        px[i + 3] = 255;
    }
    Texture2D* texture = Texture2D::createWithData(px.data(), px.size(), 4, 4, true);
    ASSERT_NE(texture, nullptr);
    RefPtr<Texture2D> keep(texture);
    // The texture is sampled but multiplied by zero, so the program takes the same inputs as a
    // textured quad while its output is green whatever the picture holds.
    const char* green = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0) + 0.0 * texture2D(u_texture, v_texCoord); }
)";
    GLProgram* own = GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(), green,
                                                     "GreenQuads");
    ASSERT_NE(own, nullptr);
    RefPtr<GLProgramState> ownState(GLProgramState::create(own));
    const Color4B white(255, 255, 255, 255), grey(128, 128, 128, 255);
    // Tinting multiplies by 128 / 255: 200 becomes about 100, 100 about 50 and 40 about 20.
    const Color4B texel(200, 100, 40, 255), tinted(100, 50, 20, 255);
    // One flush of three quads; colours and expected are matched by position, and a null state
    // leaves the choice of program to the renderer.
    struct Case {
        const char* what;
        Color4B colours[3];
        GLProgramState* state;
        Color4B expected[3];
    };
    // The mixed case guards against a choice made for the whole batch from one of its quads, which
    // would lose the grey tint. The last case checks that white vertices do not replace a program
    // the caller asked for.
    const Case cases[] = {
        {"all white", {white, white, white}, nullptr, {texel, texel, texel}},
        {"all tinted", {grey, grey, grey}, nullptr, {tinted, tinted, tinted}},
        {"white and tinted in one batch", {white, grey, white}, nullptr, {texel, tinted, texel}},
        {"a program of its own", {white, white, white}, ownState.get(),
         {Color4B(0, 255, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 255, 0, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These arrays are declared outside the inner loop because each command is given a pointer
        // to its quad and the flush comes after that loop.
        V3F_C4B_T2F_Quad quads[3];
        QuadCommand commands[3];
        renderer()->clear(Color4F::BLACK);
        for (int i = 0; i < 3; ++i) {
            quads[i] = square(20.f, c.colours[i]);
            // Texture rows run from the top down, so the bottom corners get v = 1 and the top ones
            // v = 0.
            quads[i].bl.texCoords = Tex2F{0, 1};
            quads[i].br.texCoords = Tex2F{1, 1};
            quads[i].tl.texCoords = Tex2F{0, 0};
            quads[i].tr.texCoords = Tex2F{1, 0};
            commands[i].init(0.f, texture, c.state, BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1,
                             Mat4::translation(10.f + 40.f * float(i), 10.f));
            renderer()->addCommand(&commands[i]);
        }
        renderer()->flush();
        for (int i = 0; i < 3; ++i) {
            // The middle of each quad: x = 20, 60 and 100.
            const Color4B seen = readPixel(20 + 40 * i, 20);
            if (c.colours[i] == white && !c.state) {
                // The texture itself, to the bit.
                EXPECT_EQ(seen, c.expected[i]) << "quad " << i;
            } else {
                // Tinted values are products that have to be rounded, so a small tolerance is
                // allowed here.
                EXPECT_TRUE(near(seen, c.expected[i])) << "quad " << i;
            }
        }
    }
}

TEST_F(RendererTest, OpaquePicturesCoverAndAnyTransparencyStillBlends)
{
    // A 2 x 1 texture drawn 40 x 20 with nearest filtering over a red background: left texel
    // (0, 0, 200, a0), right texel (0, 0, 200, 255); premultiplied, so colour <= alpha.
    struct Case {
        const char* what;
        uint8_t leftAlpha, vertexAlpha;
        Color4B left, right;
    };
    // In the last case the source is 200 * 128 / 255, about 100 blue with alpha 128, and 127 / 255
    // of the red background stays: (127, 0, 100, 255).
    const Case cases[] = {
        {"opaque", 255, 255, Color4B(0, 0, 200, 255), Color4B(0, 0, 200, 255)},
        // One transparent texel: red shows through it.
        {"a transparent texel", 0, 255, Color4B(255, 0, 0, 255), Color4B(0, 0, 200, 255)},
        // Vertex alpha 128 over an opaque texture: half red everywhere.
        {"half opaque vertices", 255, 128, Color4B(127, 0, 100, 255), Color4B(127, 0, 100, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colour may not exceed alpha in premultiplied data, hence the minimum: with alpha 0 the
        // left texel's blue becomes 0 instead of 200.
        const unsigned char px[8] = {0, 0, uint8_t(std::min<int>(200, c.leftAlpha)), c.leftAlpha,
                                     0, 0, 200, 255};
        RefPtr<Texture2D> texture(Texture2D::createWithData(px, sizeof px, 2, 1, true));
        ASSERT_TRUE(texture);
        texture->setAliasTexParameters();
        // A single texel below full alpha is enough to make the whole texture count as not opaque.
        EXPECT_EQ(texture->isOpaque(), c.leftAlpha == 255);
        const uint8_t a = c.vertexAlpha;
        // The vertex colour is premultiplied white, so all four channels carry the alpha. The next
        // two lines widen the square to 40 x 20.
        V3F_C4B_T2F_Quad q = square(20.f, Color4B(a, a, a, a));
        q.br.vertices = Vec3(40, 0, 0);
        q.tr.vertices = Vec3(40, 20, 0);
        q.bl.texCoords = Tex2F{0, 1};
        q.br.texCoords = Tex2F{1, 1};
        q.tl.texCoords = Tex2F{0, 0};
        q.tr.texCoords = Tex2F{1, 0};
        QuadCommand command;
        command.init(0.f, texture.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1,
                     Mat4::translation(10, 10));
        renderer()->clear(Color4F(1.f, 0.f, 0.f, 1.f));
        renderer()->addCommand(&command);
        renderer()->flush();
        // The quad spans x = 10 to 50 and each texel covers 20 pixels, so 15 and 45 lie well
        // inside the left and right texel. The reading at 60 is outside and must keep the
        // background.
        EXPECT_TRUE(near(readPixel(15, 20), c.left));
        EXPECT_TRUE(near(readPixel(45, 20), c.right));
        EXPECT_TRUE(near(readPixel(60, 20), Color4B(255, 0, 0, 255)));
    }
}

TEST_F(RendererTest, TexelAlignedQuadsShowTheirTexelsAndOthersStillFilterLinearly)
{
    // A 4 x 4 texture, every texel its own colour, linearly filtered, drawn over black by
    // quads of 8 x 8 texels' worth: one texel per pixel on whole pixels shows each texel to
    // the bit (flipped too); half a pixel off, or stretched, neighbours still mix.
    auto texelAt = [](int tx, int ty) {
        // Red gives the column (40, 100, 160, 220), green gives the row in the same steps, and
        // blue marks the diagonal, so a shifted, flipped or mixed texel can be told from the right
        // one.
        return Color4B(uint8_t(40 + 60 * tx), uint8_t(40 + 60 * ty), uint8_t(tx == ty ? 255 : 0),
                       255);
    };
    std::vector<unsigned char> px;
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            const Color4B c = texelAt(tx, ty);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    }
    RefPtr<Texture2D> texture(Texture2D::createWithData(px.data(), px.size(), 4, 4, true));
    ASSERT_TRUE(texture);
    // A program of its own that samples half a texel to the right of where it is told.
    const char* shifted = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord + vec2(0.125, 0.0)); }
)";
    GLProgram* own = GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(), shifted,
                                                     "ShiftedSampling");
    ASSERT_NE(own, nullptr);
    RefPtr<GLProgramState> ownState(GLProgramState::create(own));
    // The quad is size x size pixels with its lower left corner at (x, y), and exact tells whether
    // each texel must appear unmixed.
    struct Case {
        const char* what;
        float x, y, size;
        bool flipX;
        GLProgramState* state;
        bool exact;
    };
    // The last case has the same geometry as the first, so alignment of the quad alone must not
    // decide that filtering can be left out: the program reads at the borders between texels.
    const Case cases[] = {
        {"one texel per pixel", 10.f, 10.f, 4.f, false, nullptr, true},
        {"flipped", 10.f, 10.f, 4.f, true, nullptr, true},
        {"half a pixel off", 10.5f, 10.f, 4.f, false, nullptr, false},
        {"stretched", 10.f, 10.f, 8.f, false, nullptr, false},
        {"aligned, but a program sampling elsewhere", 10.f, 10.f, 4.f, false, ownState.get(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V3F_C4B_T2F_Quad q = square(c.size, Color4B(255, 255, 255, 255));
        // Exchanging the left and right u mirrors the picture while the quad stays in place.
        const float u0 = c.flipX ? 1.f : 0.f, u1 = c.flipX ? 0.f : 1.f;
        q.bl.texCoords = Tex2F{u0, 1};
        q.br.texCoords = Tex2F{u1, 1};
        q.tl.texCoords = Tex2F{u0, 0};
        q.tr.texCoords = Tex2F{u1, 0};
        QuadCommand command;
        command.init(0.f, texture.get(), c.state, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1,
                     Mat4::translation(c.x, c.y));
        renderer()->clear(Color4F::BLACK);
        renderer()->addCommand(&command);
        renderer()->flush();
        if (c.exact) {
            // Texture rows run top first; the frame's from the bottom.
            for (int ty = 0; ty < 4; ++ty) {
                for (int tx = 0; tx < 4; ++tx) {
                    // For example, texel (0, 0) is expected at (10, 13), the top left pixel of the
                    // quad, and at (13, 13) when flipped.
                    const int x = 10 + (c.flipX ? 3 - tx : tx), y = 10 + 3 - ty;
                    EXPECT_EQ(readPixel(x, y), texelAt(tx, ty)) << "texel " << tx << "," << ty;
                }
            }
        } else {
            // Pixel (11, 11) samples between texels: its red is no column's.
            const int red = readPixel(11, 11).r;
            // Half a pixel off, the sample falls midway between columns 0 and 1, giving about 70;
            // stretched, a quarter of the way, about 55; with the shifted program, midway between
            // columns 1 and 2, about 130.
            for (int tx = 0; tx < 4; ++tx) EXPECT_NE(red, texelAt(tx, 0).r) << "column " << tx;
            // Without this a pixel left black would pass, because its red of 0 is no column's
            // either.
            EXPECT_GT(red, texelAt(0, 0).r);
        }
        // The texture keeps the filter it was given.
        GLint minFilter = 0, magFilter = 0;
        gl::bindTexture2D(0, texture->getName());
        // glGetTexParameteriv reads the texture bound to the active unit, so unit 0 has to be the
        // active one when the filters are queried.
        glActiveTexture(GL_TEXTURE0);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_EQ(minFilter, GL_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
    }
}

} // namespace
