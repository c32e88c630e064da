// Armatures on screen: display changes seen in the frame, nodes hosted by bones, skins
// re-framed, re-textured, flipped and re-blended, and drawing into a render texture.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestApp.h"

#include "ArmatureTestFiles.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace armaturetest;

namespace {

// Pixels read back from the screen or a render texture show whether armatures draw what their
// bones say. SetUp loads the hero, runs it in a scene at (320, 480) and draws one frame, so a test
// can read at once. After a change a test steps a frame before it reads again, because the pixels
// still show the old state until then. The red body and the blue arm do not overlap at first, so
// one pixel at each centre tells which picture is there.
bool isRed(const Color4B& c) { return c.r > 200 && c.g < 50 && c.b < 50; }
// No colour passes both tests, since red needs blue below 50 and this needs it above 200.
bool isBlue(const Color4B& c) { return c.b > 200 && c.r < 50 && c.g < 50; }

// Both pointers are plain and hold no reference. The running scene keeps the armature alive, so a
// test that removes it from the scene must not go on using the pointer.
class ArmatureDraw : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Reading pixels needs a GL context. A fatal failure in SetUp makes gtest skip the test
        // body, while TearDown still runs.
        ASSERT_TRUE(TestApp::hasGL());
        armature = runHero(tempDir(), Vec2(320, 480));
        ASSERT_NE(armature, nullptr);
        // The cast holds because runHero adds the armature directly to the scene it creates.
        scene = static_cast<Scene*>(armature->getParent());
        stepFrames(1);
    }
    void TearDown() override
    {
        ArmatureDataManager::getInstance()->removeAll();
        AppFixture::TearDown();
    }
    // Body centre (330, 500), arm centre (390, 500), both 32 x 32 on screen.
    Color4B body() { return readDesignPixel(Vec2(330, 500)); }
    // The arm's centre is 320 + 10 + 2 * 30 = 390 across and 480 + 20 = 500 up.
    Color4B arm() { return readDesignPixel(Vec2(390, 500)); }

    Scene* scene = nullptr;
    Armature* armature = nullptr;
};

TEST_F(ArmatureDraw, DisplayMinusOneHidesTheBoneAndZeroShowsItAgain)
{
    EXPECT_TRUE(isRed(body()));
    EXPECT_TRUE(isBlue(arm()));
    Bone* bone = armature->getBone("arm");
    bone->changeDisplayWithIndex(-1, true);
    stepFrames(1);
    EXPECT_FALSE(isBlue(arm()));
    EXPECT_TRUE(isRed(body()));
    bone->changeDisplayWithIndex(0, true);
    stepFrames(1);
    EXPECT_TRUE(isBlue(arm()));
    bone->changeDisplayWithIndex(1, false);
    stepFrames(1);
    EXPECT_TRUE(isRed(arm())) << "the second display of the list";
}

TEST_F(ArmatureDraw, ANodeAddedAsADisplayFollowsTheBone)
{
    Sprite* marker = Sprite::createWithSpriteFrameName("red.png");
    Bone* bone = armature->getBone("arm");
    // Slot 0 held the blue picture. Adding at a used index replaces it, so the arm turns red
    // though its current index stays 0.
    bone->addDisplay(marker, 0);
    bone->changeDisplayWithIndex(0, true);
    EXPECT_EQ(bone->getDisplayRenderNode(), marker);
    stepFrames(1);
    EXPECT_TRUE(isRed(arm()));

    armature->getAnimation()->play("move");
    // Updating directly advances exactly 15 of the 30 frames without drawing. The body has then
    // slid 50, which carries the arm from 390 to 440.
    for (int i = 0; i < 15; ++i) armature->update(1.f / 60.f);
    // The middle of the 16-pixel sprite in its own space.
    Vec2 centre = marker->convertToWorldSpace(Vec2(8, 8));
    EXPECT_NEAR(centre.x, 440.f, 1e-2);
    EXPECT_NEAR(centre.y, 500.f, 1e-2);
    // Paused so that the frame stepped next draws this pose and does not move it on.
    armature->getAnimation()->pause();
    stepFrames(1);
    EXPECT_TRUE(isRed(readDesignPixel(Vec2(440, 500))));
    // The marker covers x from 424 to 456, so this point lies outside it.
    EXPECT_FALSE(isRed(readDesignPixel(Vec2(470, 500))));

    // The node's own position stays in the bone's space.
    marker->setPosition(20, 0);
    stepFrames(1);
    // The offset of 20 is scaled by the body's 2, giving 440 + 40 = 480.
    EXPECT_NEAR(marker->convertToWorldSpace(Vec2(8, 8)).x, 480.f, 1e-2);
    EXPECT_TRUE(isRed(readDesignPixel(Vec2(480, 500))));
}

TEST_F(ArmatureDraw, SkinsTakeFramesTexturesFlipsAndBlends)
{
    Bone* bone = armature->getBone("arm");
    Skin* skin = dynamic_cast<Skin*>(bone->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getBone(), bone);

    // The frame is set on the skin itself, so the arm turns red without a display change.
    skin->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("red.png"));
    stepFrames(1);
    EXPECT_TRUE(isRed(arm()));

    // A texture keeps the current rect: the red square of the sheet, not the whole sheet.
    skin->setTexture(skin->getTexture());
    EXPECT_FLOAT_EQ(skin->getTextureRect().size.width, 16.f);
    skin->setFlippedY(true);
    EXPECT_TRUE(skin->isFlippedY());

    // The blend belongs to the bone: it reaches the display shown now and is handed to displays
    // added afterwards.
    bone->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(skin->getBlendFunc(), BlendFunc::ADDITIVE);
    Sprite* later = Sprite::createWithSpriteFrameName("blue.png");
    // Index 5 lies past the end of the two-entry list. The node is appended, so the list grows to
    // 3 and gets no empty slots.
    bone->addDisplay(later, 5);
    EXPECT_EQ(later->getBlendFunc(), BlendFunc::ADDITIVE) << "displays added later blend the same";
    EXPECT_EQ(bone->getDisplayList().size(), 3u);

    bone->getDisplayRenderNode()->setOpacity(0);
    stepFrames(1);
    EXPECT_FALSE(isRed(arm())) << "a transparent display";
}

TEST_F(ArmatureDraw, AnArmatureUnderAnyNodeDrawsIntoARenderTexture)
{
    // The hero from SetUp leaves the screen, so the pixels read below can come only from the new
    // armature.
    armature->removeFromParent();
    Node* holder = Node::create();
    Armature* inner = Armature::create("hero");
    inner->setPosition(40, 40);
    holder->addChild(inner);
    holder->setPosition(500, 100);
    scene->addChild(holder);
    stepFrames(1);
    // The offsets of both nodes add up: 500 + 40 + 10 = 550 and 100 + 40 + 20 = 160.
    EXPECT_TRUE(isRed(readDesignPixel(Vec2(550, 160))));

    RenderTexture* rt = RenderTexture::create(128, 128);
    ASSERT_NE(rt, nullptr);
    // At the origin the hero fits into the texture: the arm reaches from 94 to 126 of the 128
    // pixels.
    holder->setPosition(0, 0);
    // Cleared to transparent, so an alpha of 0 afterwards proves that nothing was drawn at that
    // pixel.
    rt->beginWithClear(0, 0, 0, 0);
    holder->visit();
    rt->end();
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    auto pixel = [&](int x, int yFromBottom) {
        // Image rows are stored from the top, so a height counted from the bottom is turned round:
        // 60 becomes row 67. Each pixel takes four bytes.
        const unsigned char* p = image->getData() + ((size_t(128 - 1 - yFromBottom) * 128 + x) * 4);
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(isRed(pixel(50, 60))) << "body at (40 + 10, 40 + 20)";
    EXPECT_TRUE(isBlue(pixel(110, 60))) << "arm at (40 + 70, 40 + 20)";
    EXPECT_EQ(pixel(5, 5).a, 0);
}

TEST_F(ArmatureDraw, BonesDrawInTheirZOrderAndTheBoxCoversThem)
{
    Rect box = armature->getBoundingBox();
    // The box runs from the body's left edge to the arm's right edge, each half of a 32-pixel
    // picture away from its bone: 314 to 406.
    EXPECT_NEAR(box.getMinX(), 320.f + 10.f - 16.f, 1e-2);
    EXPECT_NEAR(box.getMaxX(), 320.f + 70.f + 16.f, 1e-2);
    // Move the arm onto the body: the arm (z 2) covers it, until its z drops below.
    Bone* arm = armature->getBone("arm");
    Sprite* cover = Sprite::createWithSpriteFrameName("blue.png");
    // The offset is in the arm's space, under the body's scale of 2: -30 becomes -60 and brings
    // the cover from 390 to 330, onto the body.
    cover->setPosition(-30, 0);
    arm->addDisplay(cover, 0);
    arm->changeDisplayWithIndex(0, true);
    stepFrames(1);
    EXPECT_TRUE(isBlue(body()));
    // The body has z 1, so 0 puts the arm beneath it and the red picture shows again.
    arm->setFrameZOrder(0, true);
    stepFrames(1);
    EXPECT_TRUE(isRed(body()));
}

} // namespace
