/*
 * Checks the quad that a slot keeps from drawing its region, the vertical flip, and the table of
 * sprites attached to bones. A quad is filled at draw time with the skeleton-space corners plus
 * the node's position, so a test must show the model and step a frame before reading it. Node
 * scale and rotation don't enter it, and a mesh leaves the old values in place.
 */
#include "SkeletonTestSupport.h"

#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using skeletontest::writeModel;

namespace {

class SlotRecordTest : public AppFixture {
protected:
    SkeletonAnimation* model()
    {
        auto files = writeModel(tempDir());
        SkeletonAnimation* m = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
        EXPECT_NE(m, nullptr);
        m->setPosition(200.f, 300.f);
        return m;
    }
    static void expectQuad(const spSlot* slot, const float (&expected)[8])
    {
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(slot->quad[i], expected[i], 1e-3) << "value " << i;
    }
};

// The body region spans (50..150, 0..100) in skeleton space.
const float kBodyAt200x300[8] = {250, 400, 250, 300, 350, 400, 350, 300}; // TL BL TR BR

TEST_F(SlotRecordTest, QuadsAreZeroUntilTheFirstDrawThenFollowTheNodePosition)
{
    SkeletonAnimation* m = model();
    spSlot* body = m->findSlot("body");
    const float zero[8] = {};
    expectQuad(body, zero);
    expectQuad(m->findSlot("empty"), zero);
    skeletontest::show(*this, {m});
    expectQuad(body, kBodyAt200x300);
    expectQuad(m->findSlot("empty"), zero);

    m->setPosition(210.f, 280.f);
    m->setScale(3.f);
    m->setRotation(30.f);
    stepFrames(1);
    // Only the move of (+10, -20) shows: 250 + 10 = 260 and 400 - 20 = 380. Scale 3 and rotation
    // 30 leave no trace.
    const float moved[8] = {260, 380, 260, 280, 360, 380, 360, 280};
    expectQuad(body, moved);
}

TEST_F(SlotRecordTest, RecordsFollowAnimationAndRotatedBones)
{
    SkeletonAnimation* m = model();
    skeletontest::show(*this, {m});
    // The arm region (40 x 20) on a bone turned 90 degrees at (300, 50).
    const float arm[8] = {490, 330, 510, 330, 490, 370, 510, 370};
    // The region's top left is (-20, 10); turned 90 degrees it is (-10, -20), at the bone (290,
    // 30), and the node's (200, 300) makes it (490, 330).
    expectQuad(m->findSlot("arm"), arm);
    m->setAnimation(0, "move", false);
    stepFrames(60);
    // Body at (200, 50) turned 90: its top-left corner is now at (150, 0) + node position.
    EXPECT_NEAR(m->findSlot("body")->quad[0], 350.f, 0.5f);
    EXPECT_NEAR(m->findSlot("body")->quad[1], 300.f, 0.5f);
}

TEST_F(SlotRecordTest, MeshKeepsTheLastRegionQuad)
{
    SkeletonAnimation* m = model();
    skeletontest::show(*this, {m});
    ASSERT_TRUE(m->setAttachment("body", "mesh"));
    m->setPosition(0.f, 0.f);
    stepFrames(2);
    // The node is at (0, 0) by now, yet the record still holds the corners from (200, 300).
    expectQuad(m->findSlot("body"), kBodyAt200x300);
}

TEST_F(SlotRecordTest, FlippedSlotRecordsUnflippedCornersAndDrawsUpsideDown)
{
    auto files = writeModel(tempDir());
    // A body picture with a blue top row and a yellow bottom row, nearest filtering.
    const Color4B blue(0, 0, 255, 255), yellow(255, 255, 0, 255);
    // Replaces the page before the model is created, since loading reads it. Region "red" takes
    // the two left columns, so the body's top is blue and its bottom yellow.
    skeletontest::writePng(tempDir() + "page.png", 4, 2, {blue, blue, blue, blue, yellow, yellow, yellow, yellow});
    SkeletonAnimation* m = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
    ASSERT_NE(m, nullptr);
    m->setPosition(200.f, 300.f);
    skeletontest::show(*this, {m});
    // The body covers x 250 to 350 and y 300 to 400 on screen; 390 lies in the upper half and 310
    // in the lower.
    EXPECT_EQ(readPixel(300, 390).b, 255);
    EXPECT_EQ(readPixel(300, 310).r, 255);

    m->setSlotFlipY("body", true);
    EXPECT_EQ(m->findSlot("body")->flipY, 1);
    stepFrames(1);
    expectQuad(m->findSlot("body"), kBodyAt200x300);
    EXPECT_EQ(readPixel(300, 390).r, 255); // yellow on top now
    EXPECT_EQ(readPixel(300, 310).b, 255);

    m->setSlotFlipY("nobody", true);
    EXPECT_EQ(logCount("not find slot named : nobody"), 1);
}

TEST_F(SlotRecordTest, WorldVertexHelpersWorkOnTheVerticesJustComputed)
{
    SkeletonAnimation* m = model();
    spSlot* body = m->findSlot("body");
    auto* region = static_cast<spRegionAttachment*>(body->attachment);
    float world[8];
    // The result is in skeleton space, without the node's (200, 300), and its corner order differs
    // from the slot record's. Nothing has been drawn yet: the bone's world transform is ready
    // after loading.
    region->computeWorldVertices(*body->bone, world); // BL, TL, TR, BR
    const float expected[8] = {50, 0, 50, 100, 150, 100, 150, 0};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(world[i], expected[i]);
}

TEST_F(SlotRecordTest, BoneSpriteTable)
{
    SkeletonAnimation* m = model();
    Sprite* sprite = Sprite::create();
    RefPtr<Sprite> keep(sprite); // the frames below drain the autorelease pool
    m->addSpriteToBone("arm", sprite);
    EXPECT_EQ(m->getSpriteForBone("arm"), sprite);
    EXPECT_EQ(m->getSpriteForBone("body"), nullptr);
    skeletontest::show(*this, {m}); // drawn on the arm without trouble
    m->removeBoneSprite("arm");
    EXPECT_EQ(m->getSpriteForBone("arm"), nullptr);
    // The model has no bones of these names; the table takes them all the same, and one sprite may
    // stand under two names.
    m->addSpriteToBone("a", sprite);
    m->addSpriteToBone("b", sprite);
    m->removeAllBoneSprite();
    EXPECT_EQ(m->getSpriteForBone("a"), nullptr);
    EXPECT_EQ(m->getSpriteForBone("b"), nullptr);
}

} // namespace
