/*
 * Draws small scenes of plain colours and reads single pixels back, to check the two ways of
 * limiting where nodes draw: stencil shapes under a ClippingNode, and rectangles pushed on the
 * renderer's scissor. On-screen tests build a node tree, let frames run and sample points on both
 * sides of an expected edge, where black means that nothing was drawn. Render texture tests visit
 * the nodes by hand between beginWithClear and end, then read the image, where untouched pixels
 * are transparent. Scissor pushes and pops have to pair up around the visit of the children, and
 * two tests end by checking that no scissor is left on.
 */
#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeScissor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using rendertest::near;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlack(0, 0, 0, 255);

class ClippingTest : public AppFixture {
protected:
    // 100 x 50 at the origin: white whose alpha rises from 0 at x = 0 to 255 at x = 99.
    Sprite* gradientStencil()
    {
        // Integer division gives one alpha step per column: x = 10 gives 2550 / 99 = 25, just
        // under 0.1 * 255 = 25.5, and x = 11 gives 28, so a threshold of 0.1 cuts between these
        // two.
        std::string file = rendertest::writePng(tempDir() + "ramp.png", 100, 1, [](int x, int) {
            return Color4B(255, 255, 255, uint8_t(x * 255 / 99));
        });
        Sprite* s = Sprite::create(file);
        EXPECT_NE(s, nullptr);
        // Nearest sampling keeps each column's alpha unmixed with its neighbours', so the cut
        // falls on a column edge.
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(Vec2::ZERO);
        // The picture is one pixel high; the scale stretches it to the height of the content.
        s->setScaleY(50.f);
        return s;
    }
    // The red content covers the same 100 x 50 as the gradient, so a black pixel within it was cut
    // by the clip. The stencil may be null, which one test uses on purpose.
    ClippingNode* clipped(Node* stencil, float threshold, bool inverted)
    {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(kRed, 100.f, 50.f));
        return clip;
    }
};

TEST_F(ClippingTest, AlphaThresholdCutsWhereTheGradientCrossesIt)
{
    // alpha 0.1 is reached between x = 9 (0.09) and x = 11 (0.11).
    rendertest::show(*this, clipped(gradientStencil(), 0.1f, false));
    // Alphas at the sampled columns: 7 at x = 3 and 20 at x = 8, both below 25.5, then 30 at x =
    // 12.
    EXPECT_TRUE(near(readPixel(3, 25), kBlack));
    EXPECT_TRUE(near(readPixel(8, 25), kBlack));
    EXPECT_TRUE(near(readPixel(12, 25), kRed));
    EXPECT_TRUE(near(readPixel(90, 25), kRed));
    // Above the 50-high content, so this stays black whatever the stencil does.
    EXPECT_TRUE(near(readPixel(90, 60), kBlack));
}

TEST_F(ClippingTest, AStencilAlsoDrawnKeepsItsOwnProgram)
{
    // Left half transparent, right half opaque white; drawn with its own program it is blue.
    std::string file = rendertest::writePng(tempDir() + "half.png", 2, 1, [](int x, int) {
        return Color4B(255, 255, 255, x == 0 ? 0 : 255);
    });
    Sprite* outline = Sprite::create(file);
    ASSERT_NE(outline, nullptr);
    outline->getTexture()->setAliasTexParameters();
    outline->setAnchorPoint(Vec2::ZERO);
    // Two texels become 100 x 50, so the transparent one covers x 0..50 and the white one x
    // 50..100.
    outline->setScale(50.f, 50.f);
    const char* blue = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0) * texture2D(u_texture, v_texCoord).a; }
)";
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexSource(), blue,
                                                         "BlueOutline");
    ASSERT_NE(program, nullptr);
    outline->setGLProgram(program);
    // Kept to check after drawing that serving as the mask has not left another program state on
    // the sprite.
    GLProgramState* own = outline->getGLProgramState();

    // The outline is the clip mask and, above the red fill, the visible base.
    ClippingNode* clip = clipped(outline, 0.5f, false);
    // The same node is both stencil and child, so it is drawn in two roles in one frame; order 1
    // puts it over the red fill.
    clip->addChild(outline, 1);
    rendertest::show(*this, clip);
    EXPECT_EQ(outline->getGLProgramState(), own);
    EXPECT_TRUE(near(readPixel(75, 25), Color4B(0, 0, 255, 255))) << "drawn with its own program";
    // The red fill covers this point too, so black here comes from the mask: alpha 0 fails the 0.5
    // threshold.
    EXPECT_TRUE(near(readPixel(25, 25), kBlack)) << "still clips by its alpha";
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(75, 25), Color4B(0, 0, 255, 255))) << "every frame";
    EXPECT_TRUE(near(readPixel(25, 25), kBlack));
}

// Uses the same stencil and sample points as the plain threshold test, with the colours swapped:
// the columns that fail the threshold now keep the content.
TEST_F(ClippingTest, InvertedCutsTheOtherSide)
{
    rendertest::show(*this, clipped(gradientStencil(), 0.1f, true));
    EXPECT_TRUE(near(readPixel(3, 25), kRed));
    EXPECT_TRUE(near(readPixel(8, 25), kRed));
    EXPECT_TRUE(near(readPixel(12, 25), kBlack));
    EXPECT_TRUE(near(readPixel(90, 25), kBlack));
}

TEST_F(ClippingTest, NestedClipsIntersectAndHigherGlobalZEscapes)
{
    // Outer: the geometry of a 50-wide layer (threshold 1). Inner: the gradient at 0.1.
    ClippingNode* outer = ClippingNode::create(LayerColor::create(kRed, 50.f, 50.f));
    ClippingNode* inner = clipped(gradientStencil(), 0.1f, false);
    outer->addChild(inner);
    // Its parents all sit at the origin, so it lands at (200, 200), outside both masks. It can
    // show there only because its global Z of 1 takes it out of the clipped drawing at 0.
    LayerColor* escaping = LayerColor::create(Color4B(0, 0, 255, 255), 5.f, 5.f);
    escaping->setPosition(200.f, 200.f);
    escaping->setGlobalZOrder(1.f);
    inner->addChild(escaping);
    rendertest::show(*this, outer);
    // x = 5 is inside the outer shape but has alpha 12, under the threshold. x = 30 passes both. x
    // = 70 passes the gradient with alpha 180 but lies beyond the outer shape's 50.
    EXPECT_TRUE(near(readPixel(5, 25), kBlack));
    EXPECT_TRUE(near(readPixel(30, 25), kRed));
    EXPECT_TRUE(near(readPixel(70, 25), kBlack));
    EXPECT_TRUE(near(readPixel(202, 202), Color4B(0, 0, 255, 255)));
}

TEST_F(ClippingTest, SiblingClipsAtTheSameDepthSeeNothingOfEachOthersShapes)
{
    // Two clipping nodes side by side, each with a 20 x 20 shape and a 100 x 20 content layer
    // from x = 0: the first's shape at x 0..20 (red content), the second's at 60..80 (green).
    const Color4B kGreen(0, 255, 0, 255);
    struct Case {
        const char* what;
        bool secondInverted;
        Color4B at10, at40, at70;
    };
    // Plain: x = 10 is in the first shape, 70 in the second and 40 in neither. With the second
    // inverted, green fills all but 60..80, so it covers the red at 10, reaches 40 and leaves 70
    // black.
    const Case cases[] = {
        {"both plain", false, kRed, kBlack, kGreen},
        // Drawn later, the inverted one covers the first one's shape too.
        {"the second inverted", true, kGreen, kGreen, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = [](float shapeX, Color4B content, bool inverted) {
            LayerColor* shape = LayerColor::create(kRed, 20.f, 20.f);
            // Only the shape moves; the content layer stays at x = 0, so where colour appears
            // depends on the shape alone.
            shape->setPosition(shapeX, 0.f);
            ClippingNode* clip = ClippingNode::create(shape);
            clip->setInverted(inverted);
            clip->addChild(LayerColor::create(content, 100.f, 20.f));
            return clip;
        };
        Node* both = Node::create();
        both->addChild(clip(0.f, kRed, false));
        both->addChild(clip(60.f, kGreen, c.secondInverted));
        rendertest::show(*this, both);
        // Frame after frame the same picture: no layer's bits outlive it.
        for (int frame = 0; frame < 3; ++frame) {
            stepFrames(1);
            EXPECT_TRUE(near(readPixel(10, 10), c.at10)) << "frame " << frame;
            EXPECT_TRUE(near(readPixel(40, 10), c.at40)) << "frame " << frame;
            EXPECT_TRUE(near(readPixel(70, 10), c.at70)) << "frame " << frame;
            // Above the 20-high content layers, so nothing may appear here.
            EXPECT_TRUE(near(readPixel(40, 30), kBlack)) << "frame " << frame;
        }
    }
}

TEST_F(ClippingTest, StencilReplacedAtRunTimeAndMissingStencilLogs)
{
    // With no stencil the content is drawn whole, and the message must come once, not once a
    // frame.
    ClippingNode* clip = clipped(nullptr, 1.f, false);
    rendertest::show(*this, clip);
    EXPECT_EQ(logCount("has no stencil"), 1);
    EXPECT_TRUE(near(readPixel(70, 25), kRed)); // unclipped
    stepFrames(2);
    EXPECT_EQ(logCount("has no stencil"), 1);
    // A stencil set between frames has to act on the very next one: the 20 x 20 shape then hides
    // (70, 25), which was red before.
    clip->setStencil(LayerColor::create(kRed, 20.f, 20.f));
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(10, 10), kRed));
    EXPECT_TRUE(near(readPixel(70, 25), kBlack));
}

TEST_F(ClippingTest, ClipsInsideARenderTextureWithStencil)
{
    // The clip needs stencil bits in the target, so the texture is asked for them by its depth and
    // stencil format.
    RenderTexture* rt = RenderTexture::create(100, 50, Texture2D::PixelFormat::RGBA8888,
                                              RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    ClippingNode* clip = clipped(gradientStencil(), 0.1f, false);
    rt->beginWithClear(0, 0, 0, 0, 1.f, 0);
    // Visited between begin and end so that its drawing goes to the texture and not to the screen.
    clip->visit();
    rt->end();
    Image* image = rt->newImage();
    auto px = [&](int x) {
        // Four bytes a pixel in rows of 100: px(5) starts at (2500 + 5) * 4 = 10020. Row 25 is in
        // the middle of 50, so the row order of the image does not matter.
        const unsigned char* p = image->getData() + (size_t(25) * 100 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(px(5), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(px(50), kRed));
}

// Pushes a scissor around its children (design units) and records what the renderer reports.
class ScissorNode : public Node {
public:
    // The node is autoreleased, so it lives on only if a parent takes it before the pool is
    // emptied.
    static ScissorNode* create(const Rect& rect)
    {
        auto* n = new ScissorNode();
        n->init();
        n->_rect = rect;
        n->autorelease();
        return n;
    }
    // Push, query, children and pop all use this node's global Z. The query goes in before the
    // children so that it reports this node's own scissor, not one pushed further down.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t flags) override
    {
        // The rectangle goes in as given, without parentTransform, so it does not follow the node
        // when it moves.
        renderer->pushScissor(_globalZOrder, _rect);
        _query.init(_globalZOrder);
        // Runs when the renderer executes the command, not during the visit, so seen is filled
        // only once a frame has been drawn. It captures this, so the node must live until then.
        _query.func = [this, renderer] { seen = renderer->getScissorRect(); };
        renderer->addCommand(&_query);
        Node::visit(renderer, parentTransform, flags);
        renderer->popScissor(_globalZOrder);
    }
    Rect seen;

private:
    Rect _rect;
    CustomCommand _query;
};

TEST_F(ClippingTest, ScissorInsideScissorDrawsOnlyTheIntersection)
{
    Scene* scene = Scene::create();
    ScissorNode* outer = ScissorNode::create(Rect(0, 0, 100, 100));
    ScissorNode* inner = ScissorNode::create(Rect(50, 50, 100, 100));
    // Far larger than both rectangles, so only the scissors set the edges of the red.
    inner->addChild(LayerColor::create(kRed, 640.f, 960.f));
    outer->addChild(inner);
    scene->addChild(outer);
    // Drawn after both pops: the scissor must be gone.
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 10.f, 10.f);
    after->setPosition(300.f, 300.f);
    scene->addChild(after);
    Director::getInstance()->runWithScene(scene);
    stepFrames(2);
    // The inner rectangle spans 50..150 and the outer one 0..100, which leaves 50..100 on each
    // axis: origin 50, size 50.
    EXPECT_EQ(inner->seen, Rect(50, 50, 50, 50));
    EXPECT_EQ(outer->seen, Rect(0, 0, 100, 100));
    EXPECT_TRUE(near(readPixel(75, 75), kRed));
    EXPECT_TRUE(near(readPixel(98, 98), kRed));
    // The first two points are inside the outer rectangle but outside the inner one; (120, 120) is
    // the reverse, inside what the inner one asked for but beyond the outer.
    EXPECT_TRUE(near(readPixel(25, 75), kBlack));
    EXPECT_TRUE(near(readPixel(75, 25), kBlack));
    EXPECT_TRUE(near(readPixel(120, 120), kBlack));
    EXPECT_TRUE(near(readPixel(305, 305), Color4B(0, 0, 255, 255)));
    EXPECT_FALSE(Director::getInstance()->getRenderer()->isScissorEnabled());
}

// A view that clips its children to its own content rectangle, as scroll views do.
class ClippedView : public Node {
public:
    static ClippedView* create(const Size& size)
    {
        auto* n = new ClippedView();
        n->init();
        n->setContentSize(size);
        // Overflows the view on purpose, so what is seen of it is decided by the scissor.
        n->addChild(LayerColor::create(kRed, 640.f, 960.f));
        n->autorelease();
        return n;
    }
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t flags) override
    {
        // The rectangle is in the view's own units, from its corner to its content size;
        // parentTransform, passed along, is what places it. The same transform goes to the
        // children, so fill and scissor move together.
        pushNodeScissor(renderer, this, parentTransform, Rect(Vec2::ZERO, getContentSize()));
        Node::visit(renderer, parentTransform, flags);
        popNodeScissor(renderer, this);
    }
};

TEST_F(ClippingTest, NodeScissorFollowsTheVisitTransformOnScreen)
{
    Node* holder = Node::create();
    holder->setPosition(100.f, 200.f);
    holder->setScale(2.f);
    ClippedView* view = ClippedView::create(Size(50.f, 40.f));
    view->setPosition(10.f, 10.f);
    holder->addChild(view);
    rendertest::show(*this, holder);
    // (10, 10)-(60, 50) in the holder, doubled and moved: (120, 220)-(220, 300) on screen.
    EXPECT_TRUE(near(readPixel(122, 222), kRed));
    // The samples lie two pixels to either side of the edges: 218 is in and 222 out on the right,
    // 298 in and 302 out at the top.
    EXPECT_TRUE(near(readPixel(218, 298), kRed));
    EXPECT_TRUE(near(readPixel(118, 250), kBlack));
    EXPECT_TRUE(near(readPixel(222, 250), kBlack));
    EXPECT_TRUE(near(readPixel(150, 302), kBlack));
    EXPECT_TRUE(near(readPixel(150, 218), kBlack));
}

TEST_F(ClippingTest, NodeScissorLandsRightInsideARenderTextureCapture)
{
    // On screen the view sits far away; captured under the texture's own projection it is
    // drawn at its place in its parent, and the scissor must go with it.
    Node* holder = Node::create();
    holder->setPosition(300.f, 400.f);
    ClippedView* view = ClippedView::create(Size(30.f, 20.f));
    view->setPosition(10.f, 20.f);
    holder->addChild(view);
    RenderTexture* rt = RenderTexture::create(100, 100);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    // An identity parent leaves out the holder's (300, 400), so the view covers (10, 20) to (40,
    // 40) of the texture. With the holder's offset the scissor would start at (310, 420), outside
    // the 100 x 100 target, and nothing would be drawn.
    view->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, 0);
    rt->end();
    Image* image = rt->newImage(false); // bottom-up: row = y
    ASSERT_NE(image, nullptr);
    auto px = [&](int x, int y) {
        const unsigned char* p = image->getData() + (size_t(y) * 100 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Two points just inside opposite corners, then one each past the left, right and top edges,
    // which must keep the transparent clear colour.
    EXPECT_TRUE(near(px(11, 21), kRed));
    EXPECT_TRUE(near(px(38, 38), kRed));
    EXPECT_TRUE(near(px(8, 30), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(px(42, 30), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(px(20, 42), Color4B(0, 0, 0, 0)));
    EXPECT_FALSE(Director::getInstance()->getRenderer()->isScissorEnabled());
}

} // namespace
