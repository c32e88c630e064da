// The canvas hung on an armature bone: it is drawn where the bone is, and touches land there.

#include "ScribbleTestSupport.h"

#include "component/scribble/ScribbleArmatureNode.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

#include "engine/armature/ArmatureTestFiles.h"

using namespace engine;
using namespace scribbletest;

namespace {

// Paints on a canvas that can hang on an armature bone and reads the result back, either from the
// canvas itself or from the screen. A world point handed to paint has to lose the armature's
// transform, and then the bone's, to become a canvas pixel, while drawing applies the same
// transforms the other way. The tests take the armature step alone, then the whole chain in a
// running scene, and lastly the canvas's own transform with no bone attached.
const Color4B kRed(255, 0, 0, 255);

class ScribbleArmatureNodeTest : public CanvasFixture {
protected:
    void TearDown() override
    {
        // The armature data sits in a singleton, so the loaded "hero" is dropped here and does not
        // carry over into the next test.
        ArmatureDataManager::getInstance()->removeAll();
        CanvasFixture::TearDown();
    }
    static void giveRedBrush(ScribbleNode* canvas, int size)
    {
        canvas->getScribble()->setBrush(texture(8, 8, solid(Color4B(255, 255, 255, 255))));
        // Centred on a square canvas of the same size, the red target covers the canvas entirely,
        // so a missing red pixel means a misplaced stamp.
        canvas->useTarget(sprite(size, size, solid(kRed)), Vec2(size / 2.f, size / 2.f));
    }
};

TEST_F(ScribbleArmatureNodeTest, PointsLoseTheArmaturesTranslationAndScale)
{
    ScribbleArmatureNode* canvas = canvasAtOrigin<ScribbleArmatureNode>(40, 40);
    giveRedBrush(canvas, 40);
    AffineTransform armature;
    armature.a = 2.f;
    armature.d = 2.f;
    armature.tx = 10.f;
    armature.ty = 20.f;
    canvas->setArmatureTransform(armature);
    // Undoing the transform gives ((30 - 10) / 2, (40 - 20) / 2) = (10, 10). An unconverted stamp
    // would cover x 26 to 33 and y from 36 up, which is why (28, 38) must stay empty.
    canvas->paint(Vec2(30, 40));
    const CanvasPixels px = readCanvas(canvas);
    EXPECT_TRUE(near(px.at(10, 10), kRed)) << text(px.at(10, 10));
    EXPECT_EQ(px.at(28, 38).a, 0);
    EXPECT_EQ(logCount("Assert failed"), 0);
}

TEST_F(ScribbleArmatureNodeTest, ACanvasOnABoneIsDrawnAndPaintedWhereTheBoneIs)
{
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        armaturetest::writeFile(tempDir(), "hero.ExportJson", armaturetest::heroDocument())));
    Armature* armature = Armature::create("hero");
    armature->setPosition(200, 300);
    armature->setScale(2.f, 1.5f);
    Scene* scene = Scene::create();
    scene->addChild(armature);
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);

    Bone* body = armature->getBone("body");
    ASSERT_NE(body, nullptr);
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(Size(40, 40));
    canvas->disable();
    canvas->setBone(body);
    giveRedBrush(canvas, 40);
    // Read after the scene has run a frame, so the matrix includes the armature's position and
    // scale.
    canvas->setArmatureTransform(armature->getNodeToWorldAffineTransform());
    body->addDisplay(canvas, 1);
    body->changeDisplayWithIndex(1, true);
    canvas->setSkinData(TransformData());
    stepFrames(2);

    // The body bone sits at (10, 20) in the armature, scaled 2: its origin is the canvas centre.
    const Vec2 centre(200 + 2 * 10, 300 + 1.5f * 20);
    canvas->paint(centre);
    EXPECT_TRUE(near(readCanvas(canvas).at(20, 20), kRed)) << text(readCanvas(canvas).at(20, 20));
    stepFrames(1);
    // On screen the 8 x 8 stamp is scaled by the bone (2) and the armature (2, 1.5).
    EXPECT_TRUE(near(readPixel(int(centre.x), int(centre.y)), kRed, 2));
    // The stamp reaches 4 canvas pixels from its centre, which is 4 * 2 * 2 = 16 across and 4 * 2
    // * 1.5 = 12 up on screen. The offset (12, 9) is therefore inside, and 20 to the right is
    // background.
    EXPECT_TRUE(near(readPixel(int(centre.x) + 12, int(centre.y) + 9), kRed, 2));
    EXPECT_EQ(readPixel(int(centre.x) + 20, int(centre.y)), Color4B(0, 0, 0, 255));
}

TEST_F(ScribbleArmatureNodeTest, TransformsAreMirroredInPositionAndRotation)
{
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(Size(10, 10));
    // 120 and -150 degrees have a negative cosine, so an angle taken from the plain sine/cosine
    // ratio would come back half a turn off.
    for (float degrees : {0.f, 30.f, 120.f, -150.f, 90.f}) {
        Node* pose = Node::create();
        pose->setPosition(Vec2(7, -3));
        pose->setRotation(degrees);
        canvas->setNodeToParentTransform(pose->getNodeToParentTransform());
        canvas->updateTransform();
        EXPECT_NEAR(canvas->getRotation(), degrees, 1e-3) << degrees;
        EXPECT_NEAR(canvas->getPosition().x, 7.f, 1e-4);
        EXPECT_NEAR(canvas->getPosition().y, -3.f, 1e-4);
    }
}

TEST_F(ScribbleArmatureNodeTest, HiddenItShrinksAndShownAgainItGetsItsScaleBack)
{
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(Size(10, 10));
    TransformData skin;
    skin.scaleX = 1.5f;
    skin.scaleY = 0.5f;
    canvas->setSkinData(skin);
    EXPECT_EQ(logCount("bone can not be null"), 1) << "no bone to follow yet";
    canvas->setVisible(false);
    canvas->updateTransform();
    EXPECT_EQ(canvas->getScaleX(), 0.f);
    // A second update while hidden must not store the shrunken scale 0 as the one to restore.
    canvas->updateTransform();
    canvas->setVisible(true);
    canvas->updateTransform();
    EXPECT_EQ(canvas->getScaleX(), 1.5f);
    EXPECT_EQ(canvas->getScaleY(), 0.5f);
}

TEST_F(ScribbleArmatureNodeTest, WithoutABoneTheTransformStays)
{
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(Size(10, 10));
    canvas->setPosition(Vec2(4, 5));
    canvas->setBone(nullptr);
    const Mat4 extra = Mat4::IDENTITY;
    canvas->setAdditionalTransform(&extra);
    // One message comes from setBone and one from setAdditionalTransform.
    EXPECT_EQ(logCount("bone can not be null"), 2);
    EXPECT_EQ(canvas->getBone(), nullptr);
    // Element 12 of the column-major matrix is the x translation, still the 4 set by setPosition.
    EXPECT_EQ(canvas->getNodeToParentTransform().m[12], 4.f);
}

} // namespace
