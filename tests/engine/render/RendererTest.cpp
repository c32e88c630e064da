#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/LayerColor.h"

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
    explicit Triangle(Color4B colour)
    {
        verts[0].vertices = Vec3(0, 0, 0);
        verts[1].vertices = Vec3(40, 0, 0);
        verts[2].vertices = Vec3(0, 40, 0);
        for (auto& v : verts) v.colors = colour;
    }
    TrianglesCommand::Triangles triangles() const { return {verts, indices, 3, 3}; }
    V3F_C4B_T2F verts[3];
    const uint16_t indices[3] = {0, 1, 2};
};

TEST_F(RendererTest, CustomCommandsRunInStableGlobalZOrder)
{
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
    renderer()->flush();
    EXPECT_EQ(order, "beacd");
}

TEST_F(RendererTest, FlushDrawsNowAndTrianglesBatchWithTheirKey)
{
    // Two colour-only triangle commands with the same key form one draw call.
    const Triangle green(Color4B(0, 255, 0, 255));
    const TrianglesCommand::Triangles tri = green.triangles();
    TrianglesCommand a, b;
    a.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(10, 10));
    b.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(100, 10));
    renderer()->clear(Color4F::BLACK);
    const unsigned before = renderer()->getPendingDrawnBatches();
    renderer()->addCommand(&a);
    renderer()->addCommand(&b);
    renderer()->flush();
    EXPECT_EQ(renderer()->getPendingDrawnBatches() - before, 1u);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(45, 45), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, QuadCommandsTooLargeForOneBatchAreRefusedAndTheRestStillDraws)
{
    // 16384 quads need 65536 vertices, one more than a batch's 16-bit indices can reach.
    std::vector<V3F_C4B_T2F_Quad> quads(16384);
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
    fits.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quads.data(),
              quads.size() - 1, Mat4::translation(100, 10));
    renderer()->clear(Color4F::BLACK);
    clearLog();
    renderer()->addCommand(&huge);
    renderer()->addCommand(&fits);
    renderer()->flush();
    EXPECT_EQ(logCount("quad command with 16384 quads refused"), 1);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(255, 0, 0, 255)));
}

TEST_F(RendererTest, CountsDrawCallsAndVerticesPerFrame)
{
    rendertest::show(*this, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B::RED, 10.f, 10.f));
    LayerColor* additive = LayerColor::create(Color4B::BLUE, 10.f, 10.f);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(additive);
    Director::getInstance()->replaceScene(scene);
    stepFrames(2);
    // A different blend breaks the batch.
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 8u);
}

TEST_F(RendererTest, StatesOfOneProgramKeepTheirOwnUniformsFromBatchToBatchAndFrameToFrame)
{
    const char* tinted = R"(
precision mediump float;
varying vec4 v_fragmentColor;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint * v_fragmentColor.a; }
)";
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::positionColorVertexSource(),
                                                         tinted, "TintedQuads");
    ASSERT_NE(program, nullptr);
    RefPtr<GLProgramState> red(GLProgramState::create(program));
    RefPtr<GLProgramState> green(GLProgramState::create(program));
    const V3F_C4B_T2F_Quad q = square(20.f, Color4B(255, 255, 255, 255));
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
    a.init(1.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::translation(10, 10));
    b.init(0.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, tri, Mat4::translation(100, 10));
    c.init(1.f, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::translation(200, 10));
    renderer()->clear(Color4F::BLACK);
    const unsigned before = renderer()->getPendingDrawnBatches();
    renderer()->addCommand(&a);
    renderer()->addCommand(&b);
    renderer()->addCommand(&c);
    renderer()->flush();
    EXPECT_EQ(renderer()->getPendingDrawnBatches() - before, 1u);
    EXPECT_TRUE(near(readPixel(15, 15), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(105, 15), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(215, 15), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(135, 35), Color4B(0, 0, 0, 255)));
}

} // namespace
