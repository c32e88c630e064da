// Where a bone's display lives: drawn in the armature's space, converting through the armature
// to the world, unless the display takes armature-space points (a painting canvas).
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include "ArmatureTestFiles.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace armaturetest;

namespace {

// A canvas hung on a bone the way the game's painting canvas is: a 40 x 20 render texture as
// its child, its transform replaced by the bone's on every display update, and touch points
// mapped into the armature's space by the caller, so it converts in that space.
class BoneCanvas : public Node {
public:
    static BoneCanvas* create(Bone* bone)
    {
        BoneCanvas* canvas = new BoneCanvas();
        canvas->_bone = bone;
        return autoreleaseOrDelete(canvas, canvas->init());
    }
    bool init() override
    {
        if (!Node::init()) return false;
        _rt = RenderTexture::create(40, 20);
        if (!_rt) return false;
        addChild(_rt);
        linkTransformParent(nullptr);
        return true;
    }
    void setAdditionalTransform(const Mat4*) override
    {
        setNodeToParentTransform(_bone->getNodeToArmatureTransform());
    }
    RenderTexture* canvas() const { return _rt; }

private:
    Bone* _bone = nullptr;
    RenderTexture* _rt = nullptr;
};

class BoneDisplaySpace : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(TestApp::hasGL());
        // Moved and scaled: a = 2, d = 1.5, tx = 200, ty = 300.
        armature = runHero(tempDir(), Vec2(200, 300));
        ASSERT_NE(armature, nullptr);
        armature->setScale(2.f, 1.5f);
        stepFrames(1);
    }
    void TearDown() override
    {
        ArmatureDataManager::getInstance()->removeAll();
        AppFixture::TearDown();
    }
    // The mapping the painting canvas applies to a touch: undo translation and axis scales.
    Vec2 intoArmatureSpace(const Vec2& world) const
    {
        AffineTransform t = armature->getNodeToWorldAffineTransform();
        return Vec2((world.x - t.tx) / t.a, (world.y - t.ty) / t.d);
    }

    Armature* armature = nullptr;
};

TEST_F(BoneDisplaySpace, CanvasOnABoneTakesArmatureSpacePointsOnAMovedScaledArmature)
{
    Bone* arm = armature->getBone("arm");
    ASSERT_NE(arm, nullptr);
    BoneCanvas* canvas = BoneCanvas::create(arm);
    ASSERT_NE(canvas, nullptr);
    arm->addDisplay(canvas, 0);
    arm->changeDisplayWithIndex(0, true);
    canvas->canvas()->beginWithClear(0, 1, 0, 1);
    canvas->canvas()->end();
    stepFrames(1);

    // The arm bone sits at (70, 20) in the armature, scaled 2 (its parent's scale); the canvas
    // sprite is centred on the bone's origin. Through the armature: x * 2 + 200, y * 1.5 + 300.
    struct Case {
        Vec2 texel;
        Vec2 world;
    };
    const Case cases[] = {{{20, 10}, {340, 330}}, {{0, 0}, {260, 300}}, {{40, 20}, {420, 360}},
                          {{30, 5}, {380, 315}}};
    Sprite* sprite = canvas->canvas()->getSprite();
    for (const Case& c : cases) {
        Vec2 texel = sprite->convertToNodeSpace(intoArmatureSpace(c.world));
        EXPECT_NEAR(texel.x, c.texel.x, 1e-3f) << "world " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(texel.y, c.texel.y, 1e-3f) << "world " << c.world.x << "," << c.world.y;
    }
    // Drawn once through the armature: the canvas covers (260, 300) to (420, 360) on screen.
    auto green = [](const Color4B& p) { return p.g > 200 && p.r < 50 && p.b < 50; };
    EXPECT_TRUE(green(readDesignPixel(Vec2(265, 305))));
    EXPECT_TRUE(green(readDesignPixel(Vec2(415, 355))));
    EXPECT_FALSE(green(readDesignPixel(Vec2(255, 305))));
    EXPECT_FALSE(green(readDesignPixel(Vec2(425, 355))));

    // The canvas still follows the armature when it moves.
    armature->setPosition(100, 300);
    stepFrames(1);
    Vec2 texel = sprite->convertToNodeSpace(intoArmatureSpace(Vec2(240, 330)));
    EXPECT_NEAR(texel.x, 20.f, 1e-3f);
    EXPECT_NEAR(texel.y, 10.f, 1e-3f);
    EXPECT_TRUE(green(readDesignPixel(Vec2(240, 330))));
}

TEST_F(BoneDisplaySpace, PicturesOfTheFileConvertThroughTheArmatureToTheWorld)
{
    Bone* body = armature->getBone("body");
    ASSERT_NE(body, nullptr);
    Skin* skin = dynamic_cast<Skin*>(body->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->isTransformParentLinked());
    // Body at (10, 20) scaled 2: its 16 x 16 picture is centred on (220, 330) on screen.
    Vec2 centre = skin->convertToWorldSpace(Vec2(8, 8));
    EXPECT_NEAR(centre.x, 220.f, 1e-3f);
    EXPECT_NEAR(centre.y, 330.f, 1e-3f);
    Vec2 back = skin->convertToNodeSpace(Vec2(220, 330));
    EXPECT_NEAR(back.x, 8.f, 1e-3f);
    EXPECT_NEAR(back.y, 8.f, 1e-3f);
    Color4B p = readDesignPixel(centre);
    EXPECT_TRUE(p.r > 200 && p.g < 50 && p.b < 50);
}

} // namespace
