// A decoration on a nail, driven by real touches: one finger moves it, two pinch and turn it,
// its faint copy shows above a clip while it is held, and it goes when dropped off the area.

#include "nailsalon/NailDecoSprite.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

const char* const kGem = "content/naildesign/gem/1.png"; // 40 x 40, opaque
const Rect kArea(100.f, 200.f, 200.f, 200.f);

class NailDecoSpriteTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        holder = Node::create();
        scene->addChild(holder);
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        // Nothing may keep the game-wide held flag once the decorations are gone.
        EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
        NailDecoSprite::isHasDecoSelect = false;
    }

    // A decoration with the nail's limits centred at `at`, touch on, deleting itself into
    // `deleted` when dropped off the area.
    NailDecoSprite* decoration(const Vec2& at, Node* parent = nullptr)
    {
        NailDecoSprite* deco = NailDecoSprite::create(kGem);
        EXPECT_NE(deco, nullptr);
        if (!deco) return nullptr;
        deco->setMinScale(0.5f);
        deco->setMaxScale(2.f);
        deco->setactiveRect(kArea);
        deco->deleteCallback = [this](NailDecoSprite* d) {
            deleted.push_back(d);
            d->removeFromParent();
        };
        deco->setPosition(at);
        (parent ? parent : holder)->addChild(deco);
        deco->setTouchEnable(true);
        stepFrames(1);
        return deco;
    }

    static Rect worldBox(NailDecoSprite* deco)
    {
        Rect box = deco->getBoundingBox();
        box.origin = deco->getParent()->convertToWorldSpace(box.origin);
        return box;
    }

    Node* holder = nullptr;
    std::vector<NailDecoSprite*> deleted;
};

TEST_F(NailDecoSpriteTest, OneFingerMovesItByTheFingersPathWithoutAJump)
{
    NailDecoSprite* deco = decoration(Vec2(200, 300));
    touchBegan(Vec2(210, 290));
    // The anchor now lies under the finger, and the decoration has not moved on screen.
    EXPECT_NEAR(deco->getAnchorPoint().x, 0.75f, 1e-4);
    EXPECT_NEAR(deco->getAnchorPoint().y, 0.25f, 1e-4);
    EXPECT_NEAR(worldBox(deco).origin.x, 180.f, 1e-3);
    EXPECT_NEAR(worldBox(deco).origin.y, 280.f, 1e-3);
    EXPECT_TRUE(NailDecoSprite::isHasDecoSelect);
    EXPECT_TRUE(deco->getHighlight()->isVisible());

    touchMoved(Vec2(240, 270));
    touchMoved(Vec2(260, 250));
    EXPECT_NEAR(worldBox(deco).origin.x, 230.f, 1e-3);
    EXPECT_NEAR(worldBox(deco).origin.y, 240.f, 1e-3);
    touchEnded(Vec2(260, 250));
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    EXPECT_FALSE(deco->getHighlight()->isVisible());
    EXPECT_TRUE(deleted.empty());
}

TEST_F(NailDecoSpriteTest, TwoFingersScaleWithinTheLimitsAndTurnIt)
{
    NailDecoSprite* deco = decoration(Vec2(200, 300));
    touchBegan(Vec2(200, 300), 0);
    // The second finger need not touch the decoration.
    touchBegan(Vec2(260, 300), 1);
    ASSERT_EQ(deco->getTouchCount(), 2u);

    struct Step {
        Vec2 second;
        float scale;
        float rotation;
    };
    const Step steps[] = {
        {Vec2(290, 300), 1.5f, 0.f},  // 90 / 60
        {Vec2(500, 300), 2.f, 0.f},   // clamped at the top
        {Vec2(210, 300), 0.5f, 0.f},  // 10 / 60, clamped at the bottom
        {Vec2(200, 345), 0.75f, -90.f}, // a quarter turn anticlockwise on screen
    };
    for (const Step& s : steps) {
        touchMoved(s.second, 1);
        EXPECT_NEAR(deco->getScale(), s.scale, 1e-4) << s.second.x << "," << s.second.y;
        EXPECT_NEAR(deco->getRotation(), s.rotation, 1e-3) << s.second.x << "," << s.second.y;
    }
    // Lifting the second finger leaves the first one moving it.
    touchEnded(Vec2(200, 345), 1);
    const Vec2 before = deco->getPosition();
    touchMoved(Vec2(205, 300), 0);
    EXPECT_NEAR(deco->getPosition().x, before.x + 5.f, 1e-3);
    touchEnded(Vec2(205, 300), 0);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
}

TEST_F(NailDecoSpriteTest, OnlyOneDecorationIsHeldAndAThirdFingerIsIgnored)
{
    NailDecoSprite* a = decoration(Vec2(150, 300));
    NailDecoSprite* b = decoration(Vec2(250, 300)); // in front of a
    touchBegan(Vec2(150, 300), 0);
    ASSERT_EQ(a->getTouchCount(), 1u);
    // A finger on b is refused by b and joins a.
    touchBegan(Vec2(250, 300), 1);
    EXPECT_EQ(b->getTouchCount(), 0u);
    EXPECT_EQ(a->getTouchCount(), 2u);
    touchBegan(Vec2(250, 310), 2);
    EXPECT_EQ(a->getTouchCount(), 2u);
    EXPECT_EQ(b->getTouchCount(), 0u);
    for (int id = 0; id < 3; ++id) touchEnded(Vec2(250, 300), id);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    // Now b can be picked up.
    touchBegan(Vec2(250, 300), 0);
    EXPECT_EQ(b->getTouchCount(), 1u);
    touchEnded(Vec2(250, 300), 0);
}

TEST_F(NailDecoSpriteTest, ReleasedOffTheAreaItIsDeletedAndCancelNeverDeletes)
{
    // The area's right edge is x = 300; the decoration is 40 wide.
    struct Case {
        const char* name;
        float leftEdge;
        bool cancel;
        bool deletedWanted;
    };
    const Case cases[] = {
        {"one unit of overlap stays", 299.f, false, false},
        {"completely off goes", 301.f, false, true},
        {"far off goes", 500.f, false, true},
        {"a cancel off the area keeps it", 500.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleted.clear();
        NailDecoSprite* deco = decoration(Vec2(200, 300));
        const RefPtr<NailDecoSprite> keep(deco); // read after its deletion
        const Vec2 to(c.leftEdge + 20.f, 300.f);
        touchBegan(Vec2(200, 300));
        touchMoved(to);
        if (c.cancel) touchCancelled(to);
        else touchEnded(to);
        EXPECT_EQ(deleted.size(), c.deletedWanted ? 1u : 0u);
        EXPECT_EQ(deco->getParent() != nullptr, !c.deletedWanted);
        EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
        if (deco->getParent()) deco->removeFromParent();
    }
}

TEST_F(NailDecoSpriteTest, AnInvisibleAncestorRefusesTouches)
{
    Node* middle = Node::create();
    holder->addChild(middle);
    NailDecoSprite* deco = decoration(Vec2(200, 300), middle);
    holder->setVisible(false);
    touchBegan(Vec2(200, 300));
    EXPECT_EQ(deco->getTouchCount(), 0u);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    touchEnded(Vec2(200, 300));
}

TEST_F(NailDecoSpriteTest, TwoFingersAtOnePointKeepItsScale)
{
    NailDecoSprite* deco = decoration(Vec2(200, 300));
    touchBegan(Vec2(200, 300), 0);
    touchBegan(Vec2(200, 300), 1);
    touchMoved(Vec2(200, 300), 1);
    touchMoved(Vec2(230, 300), 1);
    EXPECT_TRUE(std::isfinite(deco->getScale()));
    EXPECT_FLOAT_EQ(deco->getScale(), 1.f);
    touchEnded(Vec2(230, 300), 1);
    touchEnded(Vec2(200, 300), 0);
    EXPECT_TRUE(deleted.empty());
    // Still drawn where it was.
    EXPECT_EQ(readDesignPixel(Vec2(200, 300)), Color4B(0x60, 0xd0, 0xff, 255));
}

TEST_F(NailDecoSpriteTest, AHeldDecorationThatLeavesTheStageFreesTheHold)
{
    Node* nail = Node::create();
    holder->addChild(nail);
    decoration(Vec2(200, 300), nail);
    NailDecoSprite* other = decoration(Vec2(250, 200));
    touchBegan(Vec2(200, 300), 0);
    ASSERT_TRUE(NailDecoSprite::isHasDecoSelect);
    nail->removeFromParent(); // the nail goes while its decoration is held
    stepFrames(1);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    touchEnded(Vec2(200, 300), 0);

    touchBegan(Vec2(250, 200), 1);
    EXPECT_EQ(other->getTouchCount(), 1u);
    touchEnded(Vec2(250, 200), 1);
}

TEST_F(NailDecoSpriteTest, WhileHeldItsFaintCopyShowsOutsideTheClip)
{
    // A clip covering x 220..380, y 390..610; the decoration straddles its right edge.
    Sprite* stencil = Sprite::create("content/naildesign/scrrible_rect.png");
    ASSERT_NE(stencil, nullptr);
    stencil->setPosition(Vec2(300, 500));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.1f);
    holder->addChild(clip);
    NailDecoSprite* deco = decoration(Vec2(380, 500), clip);
    deco->setactiveRect(Rect(0, 0, 640, 960));

    const Vec2 inside(370, 500), outside(395, 500);
    const Color4B gem(0x60, 0xd0, 0xff, 255);
    const Color4B background = readDesignPixel(Vec2(500, 800));
    EXPECT_EQ(readDesignPixel(inside), gem);
    EXPECT_EQ(readDesignPixel(outside), background);

    touchBegan(Vec2(375, 500));
    const Color4B faint = readDesignPixel(outside);
    EXPECT_NE(faint, background);
    // About 60 / 255 of the gem's colour over the background.
    EXPECT_NEAR(faint.b, background.b + (255 - background.b) * 60 / 255, 3);
    EXPECT_EQ(readDesignPixel(inside), gem);

    touchEnded(Vec2(375, 500));
    EXPECT_EQ(readDesignPixel(outside), background);
}

} // namespace
