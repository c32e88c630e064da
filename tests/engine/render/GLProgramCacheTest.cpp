#include "RenderTestUtil.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;
using rendertest::near;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// Any program other than the built-in one.
const char* kMagentaSource = R"(
precision mediump float;
void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Each case starts from a fresh cache, as a process does before its first frame, and leaves
// a fresh one behind, so no replaced or removed built-in reaches another test.
class GLProgramCacheTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GLProgramCache::destroyInstance();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        GLProgramCache::destroyInstance();
    }
    GLProgramCache* cache() { return GLProgramCache::getInstance(); }

    // A blue sprite at (100, 100), 40 x 40, over a red 40 x 40 colour layer at the origin,
    // clipped by a stencil sprite through the alpha test: every built-in program draws.
    Node* everyBuiltin()
    {
        std::string file = rendertest::writePng(tempDir() + "blue.png", 2, 2,
                                                [](int, int) { return kBlue; });
        Node* root = Node::create();
        root->addChild(LayerColor::create(kRed, 40.f, 40.f));
        Sprite* stencil = Sprite::create(file);
        Sprite* sprite = Sprite::create(file);
        if (!stencil || !sprite) {
            ADD_FAILURE() << "the test picture did not load";
            return root;
        }
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        stencil->setAnchorPoint(Vec2::ZERO);
        stencil->setScale(20.f);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScale(20.f);
        clip->setPosition(100.f, 100.f);
        clip->addChild(sprite);
        root->addChild(clip);
        return root;
    }
    void expectEveryBuiltinDrawn()
    {
        EXPECT_TRUE(near(readPixel(20, 20), kRed));
        EXPECT_TRUE(near(readPixel(120, 120), kBlue));
        EXPECT_TRUE(near(readPixel(160, 160), kBlack));
    }
};

TEST_F(GLProgramCacheTest, BuiltinsAskedForLateDrawAsBefore)
{
    rendertest::show(*this, everyBuiltin());
    expectEveryBuiltinDrawn();

    // A cache dropped after start (a lost context) compiles each built-in again when asked.
    GLProgramCache::destroyInstance();
    rendertest::show(*this, everyBuiltin());
    expectEveryBuiltinDrawn();
}

TEST_F(GLProgramCacheTest, EachBuiltinNameGivesItsOwnProgramOnce)
{
    const char* names[] = {GLProgram::SHADER_POSITION_TEXTURE_COLOR,
                           GLProgram::SHADER_POSITION_COLOR,
                           GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GLProgram* program = cache()->getGLProgram(name);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(cache()->getGLProgram(name), program);
    }
    EXPECT_NE(cache()->getGLProgram(names[0]), cache()->getGLProgram(names[1]));
    EXPECT_EQ(cache()->getGLProgram("NoSuchProgram"), nullptr);
}

TEST_F(GLProgramCacheTest, AGameProgramUnderABuiltinNameIsKeptBeforeTheBuiltinIsEverUsed)
{
    GLProgram* magenta = GLProgram::createWithByteArrays(GLProgram::positionColorVertexSource(),
                                                         kMagentaSource, "Magenta");
    ASSERT_NE(magenta, nullptr);
    cache()->addGLProgram(magenta, GLProgram::SHADER_POSITION_COLOR);
    EXPECT_EQ(cache()->getGLProgram(GLProgram::SHADER_POSITION_COLOR), magenta);
    GLProgramState* state =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_COLOR);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), magenta);
}

TEST_F(GLProgramCacheTest, ARemovedBuiltinStaysRemovedUntilTheCacheIsDropped)
{
    cache()->removeGLProgram(GLProgram::SHADER_POSITION_COLOR);
    EXPECT_EQ(cache()->getGLProgram(GLProgram::SHADER_POSITION_COLOR), nullptr);
    // The others are untouched by it.
    EXPECT_NE(cache()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR), nullptr);

    GLProgramCache::destroyInstance();
    EXPECT_NE(cache()->getGLProgram(GLProgram::SHADER_POSITION_COLOR), nullptr);
}

} // namespace
