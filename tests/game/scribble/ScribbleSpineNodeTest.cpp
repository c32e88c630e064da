// The canvas glued into a skeleton slot: strokes show on the slot and follow its bone; the
// cache of canvases by name.

#include "ScribbleTestSupport.h"

#include "game/SpineTestModel.h"
#include "util/ScribbleSpineNode.h"
#include "util/SpineUtils.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"
#include "support/TestApp.h"

using namespace engine;
using namespace scribbletest;

namespace {

const Color4B kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// Each test runs on a fresh scene holding one skeleton model. glue() puts a painted canvas on a
// slot, moveBone() poses the skeleton, and the checks read either the node's transform or the
// pixels on screen. The fixture keeps plain pointers to the scene and the model, so both live only
// as long as the running scene does.
class ScribbleSpineNodeTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        model = spinetest::loadModel(tempDir());
        ASSERT_NE(model, nullptr);
        scene = Scene::create();
        scene->addChild(model);
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override
    {
        // The cache is static and keeps its canvases alive by itself. A "face_dress" left behind
        // would be handed to the next test that asks for that name, with its old painting and its
        // old skeleton.
        ScribbleSpineNode::clearScribbleNodeInCache();
        CanvasFixture::TearDown();
    }
    // A 60 x 60 green-painting canvas on the slot, on stage but not drawn itself, so what
    // shows is what the slot draws.
    ScribbleSpineNode* glue(const std::string& slot)
    {
        // The name carries the slot, so gluing two slots in one test gives two canvases. A
        // repeated name would return the first canvas and ignore the size.
        ScribbleSpineNode* canvas = ScribbleSpineNode::create(Size(60, 60), "face_" + slot);
        canvas->enable();
        canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
        canvas->useTarget(sprite(60, 60, solid(kGreen)));
        // The skeleton and the slot have to be set before displaySkin(), which has nothing to show
        // the canvas on without them.
        canvas->setSkeletonAnimation(model);
        canvas->setSlot(model->findSlot(slot));
        canvas->displaySkin();
        canvas->setVisible(false);
        scene->addChild(canvas);
        stepFrames(1);
        return canvas;
    }
    static void expectAt(Node* node, const Vec2& at)
    {
        EXPECT_NEAR(node->getPosition().x, at.x, 1e-3);
        EXPECT_NEAR(node->getPosition().y, at.y, 1e-3);
    }
    // The offset is added to the bone's position but the rotation replaces the old one, so calls
    // in a loop with a zero offset do not build up. The world transform is recomputed by hand
    // because the fields are written directly.
    void moveBone(const std::string& bone, const Vec2& by, float rotation)
    {
        spBone* b = model->findBone(bone);
        b->x += by.x;
        b->y += by.y;
        b->rotation = rotation;
        model->updateWorldTransform();
        stepFrames(2);
    }
    SkeletonAnimation* model = nullptr;
    Scene* scene = nullptr;
};

TEST_F(ScribbleSpineNodeTest, StrokesShowOnTheSlotUprightAndMoveWithTheBone)
{
    ScribbleSpineNode* canvas = glue("dress");
    // The slot's centre is (80, 800). Its 60 x 60 canvas therefore covers about x 50 to 110 and y
    // 770 to 830, which the points below rely on.
    expectAt(canvas, Vec2(80, 800));
    EXPECT_EQ(canvas->getRotation(), 0.f);
    // The slot now shows the empty canvas instead of its red picture.
    EXPECT_EQ(readPixel(80, 800), kBlack);
    // A stroke across the upper part of the slot, painted by a finger.
    drag(Vec2(60, 815), Vec2(100, 815), 6);
    stepFrames(1);
    // The stroke runs 15 above the centre, and y 785 is its mirror image 15 below. With an 8 unit
    // brush the two cannot touch, so a canvas drawn upside down would swap the two results.
    EXPECT_TRUE(near(readPixel(80, 815), kGreen, 2)) << text(readPixel(80, 815));
    EXPECT_EQ(readPixel(80, 785), kBlack) << "drawn upright, not mirrored";
    ASSERT_TRUE(saveScreenshot(tempDir() + "slot.png"));

    // Moving the bone down by 100 takes the centre from 800 to 700 and the stroke from 815 to 715.
    // The old stroke position is then above the slot's top edge, near 730, and shows the
    // background.
    moveBone("b_dress", Vec2(0, -100), 0.f);
    expectAt(canvas, Vec2(80, 700));
    EXPECT_TRUE(near(readPixel(80, 715), kGreen, 2)) << text(readPixel(80, 715));
    EXPECT_EQ(readPixel(80, 815), kBlack);
    // Touches land where the slot is drawn now.
    tap(Vec2(80, 690));
    // This point is 10 below the new centre and 25 below the stroke, so green here can only come
    // from this tap.
    EXPECT_TRUE(near(readPixel(80, 690), kGreen, 2));
}

TEST_F(ScribbleSpineNodeTest, TheCanvasTurnsWithTheSlot)
{
    ScribbleSpineNode* canvas = glue("dress");
    struct Case { float boneDegrees; float nodeRotation; };
    // Bone degrees count counter-clockwise; node rotation clockwise.
    for (const Case& c : {Case{30.f, -30.f}, Case{-45.f, 45.f}, Case{90.f, -90.f}, Case{150.f, -150.f}}) {
        // Each case sets an absolute angle, so 30 and then -45 degrees gives -45, not -15. The
        // centre stays at (80, 800) throughout because only the rotation changes.
        moveBone("b_dress", Vec2(), c.boneDegrees);
        EXPECT_NEAR(canvas->getRotation(), c.nodeRotation, 1e-3) << c.boneDegrees;
        expectAt(canvas, Vec2(80, 800));
    }
}

TEST_F(ScribbleSpineNodeTest, MeshSlotsAreFollowedByTheirBox)
{
    for (const char* slot : {"mesh", "weighted"}) {
        // Both canvases stay glued while the loop runs, each on its own slot and under its own
        // cache name.
        ScribbleSpineNode* canvas = glue(slot);
        const Vec2 centre = spinetest::slotCentres().at(slot);
        expectAt(canvas, centre);
        // Neither slot's bone has been turned here, so the canvas has to stand upright over the
        // box.
        EXPECT_EQ(canvas->getRotation(), 0.f);
        canvas->paint(centre);
        stepFrames(1);
        EXPECT_TRUE(near(readPixel(int(centre.x), int(centre.y)), kGreen, 2)) << slot;
    }
}

TEST_F(ScribbleSpineNodeTest, ShowingTheSkinAgainReplacesTheCanvasPage)
{
    ScribbleSpineNode* canvas = glue("dress");
    canvas->displaySkin();
    canvas->displaySkin();
    int pages = 0;
    // The comparison adds 1 for each page of that name. With the call inside glue() the skin has
    // been shown three times, so a page added per call would give 3.
    for (const auto& page : model->getAtlas()->getPages()) pages += page->name == "ScribbleSpineAtlasPage";
    EXPECT_EQ(pages, 1);
}

TEST_F(ScribbleSpineNodeTest, WithoutASlotTheCanvasStaysPut)
{
    ScribbleSpineNode* canvas = ScribbleSpineNode::create(Size(20, 20));
    canvas->setPosition(Vec2(5, 6));
    scene->addChild(canvas);
    canvas->setSkeletonAnimation(model);
    // With no slot set, displaySkin() must leave the node where it was placed, even over several
    // frames.
    canvas->displaySkin();
    stepFrames(2);
    EXPECT_EQ(canvas->getPosition(), Vec2(5, 6));
    canvas->setSlot(model->findSlot("box"));
    canvas->displaySkin();
    stepFrames(1);
    EXPECT_EQ(canvas->getPosition(), Vec2(5, 6)) << "a bounding box is not followed";
}

TEST_F(ScribbleSpineNodeTest, CanvasesAreCachedByName)
{
    ScribbleSpineNode* lip = ScribbleSpineNode::create(Size(100, 100), "lip");
    ASSERT_NE(lip, nullptr);
    // A name already in the cache wins over the requested size: the second call returns the 100 x
    // 100 canvas and makes no 50 x 50 one.
    EXPECT_EQ(ScribbleSpineNode::create(Size(50, 50), "lip"), lip);
    EXPECT_EQ(lip->getCanvasSize(), Size(100, 100));
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), lip);
    stepFrames(1); // the cache alone keeps it
    // No parent holds this canvas, and the frame has let go of the reference create() left
    // pending, so the one remaining is the cache's.
    EXPECT_EQ(lip->getReferenceCount(), 1u);
    ScribbleSpineNode::create(Size(10, 10), "blush");
    ScribbleSpineNode::removeScribbleNodeInCache("lip");
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), nullptr);
    // Removing one name must leave the others cached; only the clear below empties the whole
    // cache.
    EXPECT_NE(ScribbleSpineNode::getScribbleNodeIncache("blush"), nullptr);
    ScribbleSpineNode::clearScribbleNodeInCache();
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("blush"), nullptr);
}

TEST_F(ScribbleSpineNodeTest, ThePaintingStaysInTheCacheAcrossScenes)
{
    ScribbleSpineNode* canvas = glue("dress");
    canvas->paint(Vec2(80, 800));
    // The canvas leaves its parent before the scene is replaced, so afterwards the cache is what
    // keeps it and its pixels alive.
    canvas->removeFromParent();
    Director::getInstance()->replaceScene(Scene::create());
    stepFrames(2);
    ScribbleSpineNode* again = ScribbleSpineNode::getScribbleNodeIncache("face_dress");
    ASSERT_EQ(again, canvas);
    // The paint went to the slot's centre, which is (30, 30) in the canvas's own 60 x 60
    // coordinates.
    EXPECT_TRUE(near(readCanvas(again).at(30, 30), kGreen, 2));
}

TEST_F(ScribbleSpineNodeTest, PointsInsideTheDrawnSlot)
{
    spSlot* slot = model->findSlot("dress");
    stepFrames(1);
    struct Case { Vec2 p; bool inside; };
    // The points bracket the edges around the centre (80, 800): 29 units left and down is still
    // inside, while 31 units right or 31 down is outside.
    const Case cases[] = {{{80, 800}, true}, {{51, 771}, true}, {{111, 800}, false},
                          {{80, 769}, false}, {{200, 800}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpineUtils::isPointInSlot(slot, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    // A slot with nothing to draw and a null slot both answer false, so callers need not check for
    // them first.
    EXPECT_FALSE(SpineUtils::isPointInSlot(model->findSlot("empty"), Vec2(0, 0)));
    EXPECT_FALSE(SpineUtils::isPointInSlot(nullptr, Vec2(0, 0)));
}

} // namespace
