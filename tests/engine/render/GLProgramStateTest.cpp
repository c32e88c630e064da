/*
 * Draws enlarged white sprites through a shader with seven extra samplers and reads single pixels
 * back, so that a wrong texture unit or uniform value shows up as a wrong colour. The fixture
 * makes the sprites, the one-colour textures and the programs; the tests then set textures and
 * `u_pick` on a GLProgramState, show the nodes and compare a pixel inside each square. That state
 * is either the one a program shares among its nodes or one from `create` that is handed to a
 * sprite directly. The last test also follows the GL program that two GLProgram objects have in
 * common until neither needs it.
 */
#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;
using rendertest::near;

namespace {

// Picks one of seven extra samplers by an int uniform, so each unit can be seen on screen.
const char* kPickSource = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_1;
uniform sampler2D s_2;
uniform sampler2D s_3;
uniform sampler2D s_4;
uniform sampler2D s_5;
uniform sampler2D s_6;
uniform sampler2D s_7;
uniform int u_pick;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (u_pick == 1) c = texture2D(s_1, v_texCoord);
    if (u_pick == 2) c = texture2D(s_2, v_texCoord);
    if (u_pick == 3) c = texture2D(s_3, v_texCoord);
    if (u_pick == 4) c = texture2D(s_4, v_texCoord);
    if (u_pick == 5) c = texture2D(s_5, v_texCoord);
    if (u_pick == 6) c = texture2D(s_6, v_texCoord);
    if (u_pick == 7) c = texture2D(s_7, v_texCoord);
    gl_FragColor = c;
}
)";

class GLProgramStateTest : public AppFixture {
protected:
    // The name alone decides the path, so within a test one name should stand for one colour: a
    // second call with the same name writes over the first file.
    std::string flat(const std::string& name, Color4B colour)
    {
        return rendertest::writePng(tempDir() + name + ".png", 2, 2,
                                    [colour](int, int) { return colour; });
    }
    Texture2D* texture(const std::string& name, Color4B colour)
    {
        return Director::getInstance()->getTextureCache()->addImage(flat(name, colour));
    }
    // A 2 x 2 white sprite blown up 20 times, bottom-left at `x`, 100.
    Sprite* square(float x)
    {
        // White is none of the colours the tests expect, so a pixel that falls back to
        // `u_texture`, as it does when `u_pick` is outside 1 to 7, fails the comparison.
        Sprite* s = Sprite::create(flat("white", Color4B(255, 255, 255, 255)));
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        // With this anchor the 40 x 40 square spans `x` to `x` + 40 and 100 to 140, so for
        // `square(100.f)` the tests read its centre at (120, 120).
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, 100.f);
        s->setScale(20.f);
        return s;
    }
    // Only the name differs between calls. Two programs made here have identical sources, which
    // the link-sharing test at the end depends on.
    GLProgram* pickProgram(const std::string& name)
    {
        return GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(), kPickSource, name);
    }
};

TEST_F(GLProgramStateTest, SetGLProgramSharesTheProgramsStateWithEveryNode)
{
    GLProgram* program = pickProgram("PickShared");
    ASSERT_NE(program, nullptr);
    Sprite* left = square(100.f);
    Sprite* right = square(300.f);
    ASSERT_TRUE(left && right);
    // Both sprites get the program, not a state, and must end up with the very same state object,
    // hence the pointer comparisons below.
    left->setGLProgram(program);
    right->setGLProgram(program);
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(program);
    EXPECT_EQ(left->getGLProgramState(), shared);
    EXPECT_EQ(right->getGLProgramState(), shared);

    // Texture and pick are set once, after the sprites took the program. Blue in both squares
    // therefore shows that both draw with this one state.
    shared->setUniformTexture("s_3", texture("blue", Color4B(0, 0, 255, 255)));
    shared->setUniformInt("u_pick", 3);
    Node* both = Node::create();
    both->addChild(left);
    both->addChild(right);
    rendertest::show(*this, both);
    EXPECT_TRUE(near(readPixel(120, 120), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(320, 120), Color4B(0, 0, 255, 255)));
}

TEST_F(GLProgramStateTest, SevenExtraSamplersEachReachTheirTexture)
{
    GLProgram* program = pickProgram("PickSeven");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    const Color4B colours[7] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                                {128, 128, 128, 255}};
    for (int k = 1; k <= 7; ++k) {
        std::string sampler = "s_" + std::to_string(k);
        state->setUniformTexture(sampler, texture("c" + std::to_string(k), colours[k - 1]));
        // Units are handed out from 1 in the order the samplers are set, so `s_1` sits on 1 and
        // `s_7` on 7.
        EXPECT_EQ(state->getTextureUnit(sampler), unsigned(k));
    }
    Sprite* s = square(100.f);
    ASSERT_NE(s, nullptr);
    s->setGLProgramState(state);
    rendertest::show(*this, s);
    // Only `u_pick` changes between frames. A pick of 4 must read `colours[3]`, yellow; samplers
    // that were swapped or shared a unit would show another colour.
    for (int k = 1; k <= 7; ++k) {
        state->setUniformInt("u_pick", k);
        stepFrames(1);
        EXPECT_TRUE(near(readPixel(120, 120), colours[k - 1])) << "sampler s_" << k;
    }
}

TEST_F(GLProgramStateTest, UndeclaredSamplersTakeNoUnit)
{
    GLProgram* program = pickProgram("PickUndeclared");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    Texture2D* red = texture("red", Color4B(255, 0, 0, 255));
    state->setUniformTexture("s_not_there", red);
    state->setUniformTexture("s_also_missing", red);
    // 0 is the answer for a sampler without a unit. Had the two unknown names used units up, `s_1`
    // below would land on 3 instead of 1.
    EXPECT_EQ(state->getTextureUnit("s_not_there"), 0u);
    state->setUniformTexture("s_1", red);
    EXPECT_EQ(state->getTextureUnit("s_1"), 1u);
    Sprite* s = square(100.f);
    ASSERT_NE(s, nullptr);
    s->setGLProgramState(state);
    state->setUniformInt("u_pick", 1);
    rendertest::show(*this, s);
    EXPECT_TRUE(near(readPixel(120, 120), Color4B(255, 0, 0, 255)));
}

} // namespace

// Two canvases of the same kind build their programs from the same sources: the driver links
// the pair once, and each program still draws with its own uniforms, even interleaved.
TEST_F(GLProgramStateTest, ProgramsFromTheSameSourcesShareOneLinkAndKeepTheirOwnUniforms)
{
    // Held by RefPtr so that the test decides when its own reference to each program goes.
    RefPtr<GLProgram> red(pickProgram("PickRed"));
    RefPtr<GLProgram> green(pickProgram("PickGreen"));
    ASSERT_TRUE(red && green);
    const GLuint linked = red->getProgram();
    EXPECT_EQ(green->getProgram(), linked);

    Sprite* left = square(100.f);
    Sprite* middle = square(200.f);
    Sprite* right = square(300.f);
    ASSERT_TRUE(left && middle && right);
    // GL keeps uniform values in the linked program, and here both share one. With green between
    // two reds, the right square is red only if red's values are applied again after green's.
    left->setGLProgram(red.get());
    middle->setGLProgram(green.get());
    right->setGLProgram(red.get());
    GLProgramState* redState = GLProgramState::getOrCreateWithGLProgram(red.get());
    GLProgramState* greenState = GLProgramState::getOrCreateWithGLProgram(green.get());
    redState->setUniformTexture("s_1", texture("red", Color4B(255, 0, 0, 255)));
    redState->setUniformInt("u_pick", 1);
    greenState->setUniformTexture("s_2", texture("green", Color4B(0, 255, 0, 255)));
    greenState->setUniformInt("u_pick", 2);
    Node* row = Node::create();
    row->addChild(left);
    row->addChild(middle);
    row->addChild(right);
    rendertest::show(*this, row);
    EXPECT_TRUE(near(readPixel(120, 120), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(220, 120), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(readPixel(320, 120), Color4B(255, 0, 0, 255)));

    // The link lives as long as one program using it does (GL keeps a deleted program that is
    // still current until another one is used, flagged for deletion).
    auto deleted = [linked] {
        // Starts as GL_TRUE so that a name GL no longer knows counts as deleted; otherwise the
        // delete status decides.
        GLint flagged = GL_TRUE;
        if (glIsProgram(linked)) glGetProgramiv(linked, GL_DELETE_STATUS, &flagged);
        return flagged == GL_TRUE;
    };
    // The holders of the green program are let go in turn: the sprite, whatever lasts until the
    // next frame, the test's own reference, then the shared state. The link must outlive them
    // because red still uses it.
    middle->removeFromParent();
    stepFrames(1);
    green = nullptr;
    GLProgramState::removeUnusedSharedStates();
    EXPECT_FALSE(deleted());
    EXPECT_TRUE(near(readPixel(120, 120), Color4B(255, 0, 0, 255)));

    row->removeFromParent();
    stepFrames(1);
    red = nullptr;
    GLProgramState::removeUnusedSharedStates();
    EXPECT_TRUE(deleted());
}
