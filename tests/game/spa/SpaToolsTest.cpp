// The spa's tools as a player uses them, dragged up from the pager onto the heroine's face:
// foam and its rinse with the water drops and blotches fading, pimples squeezed and creamed,
// eye masks closing and opening her eyes, the tweezers thinning a brow, the facial mask, and
// what a page turn takes away.
#include "game/spa/SpaFixture.h"

#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/ToolPageControl.h"
#include "myeffect/SpineLogic_Rect.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Plays each tool as a press, a rub and a release, then reads what it did from the alpha of named
// slots on her face, the results its logic holds and the scene's own state. What shows only while
// a tool is held, such as the closed eyes of the face tools, is checked between pickUp and lift.
// Fades and hand-overs take time, so the tests step the clock after a release before they read the
// end state. Tools are named by page and index, and the pager must stand on a tool's page before
// it is picked up.
class SpaToolsTest : public SpaFixture {
protected:
    Vec2 facePoint() const { return slotCentre("face") + Vec2(0.f, -40.f); }

    // The sprites the tools left on the content layer that show `picture` (foam, pus).
    int spritesShowing(const std::string& picture) const
    {
        // The texture cache gives the same texture object for the same path, so comparing pointers
        // tells which picture a sprite shows. A picture that fails to load gives a null texture
        // and a count of 0.
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(picture);
        int count = 0;
        for (Node* child : _spa->getContentLayer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && texture && sprite->getTexture() == texture) ++count;
        }
        return count;
    }

    // A missing tool or one without logic reads as 0, just like an empty result list. The tests
    // that expect 0 therefore first see a count above 0 on the same tool or on the one that handed
    // its foam over.
    size_t resultsOf(Tool* t) const { return t && t->getLogic() ? t->getLogic()->getLogicResults().size() : 0; }

    // Foam from the first cleanser over the face, released (its "logic_done" hands the foam on).
    void foam()
    {
        stroke(tool(1, 1), facePoint(), 40);
        step(0.1f);
    }

    // The alpha of the slot every frame for `seconds`.
    std::vector<float> watch(const std::string& name, float seconds)
    {
        std::vector<float> seen;
        // The cast drops a part frame, and each sample is taken after its step, so the first value
        // is already one frame into a fade. A span shorter than one frame gives an empty vector,
        // on which front() and back() must not be called.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            stepFrames(1);
            seen.push_back(alpha(name));
        }
        return seen;
    }
};

TEST_F(SpaToolsTest, ACleanserFoamsTheFaceAndTheRinseWipesTheFoamAndFadesDropsAndBlotches)
{
    Tool* cleanser = tool(1, 1);
    Tool* rinse = tool(1, 4);
    ASSERT_NE(rinse, nullptr);
    pickUp(cleanser, facePoint());
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 1.f) << "her eyes close while the face is washed";
    rub(facePoint(), 40);
    // Counted before the release, because lifting the cleanser empties its results into the rinse;
    // the same number must turn up there.
    const int bubbles = static_cast<int>(resultsOf(cleanser));
    EXPECT_GT(bubbles, 5) << "foam grows where the cleanser moves over the face";
    lift();
    step(0.1f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
    EXPECT_TRUE(_spa->isCleansed());
    EXPECT_EQ(resultsOf(cleanser), 0u) << "the cleanser handed its foam to the rinse";
    EXPECT_EQ(static_cast<int>(resultsOf(rinse)), bubbles);
    EXPECT_FLOAT_EQ(alpha("blotted"), 1.f) << "the blotches wait for the rinse";

    pickUp(rinse, facePoint());
    EXPECT_FLOAT_EQ(alpha("water_drop"), 1.f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 1.f);
    rub(facePoint(), 60);
    EXPECT_LT(static_cast<int>(resultsOf(rinse)), bubbles) << "the rinse wipes the foam it passes";
    lift();
    step(0.7f);
    EXPECT_FLOAT_EQ(alpha("water_drop"), 0.f);
    EXPECT_FLOAT_EQ(alpha("blotted"), 0.f);
    // This stays true after the alpha has reached 0: it records that the fade was started, not
    // that it is still running.
    EXPECT_TRUE(_spa->isBlottedFading());
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
}

TEST_F(SpaToolsTest, ARinseBeforeAnyCleanserFinishedFadesOnlyTheWaterDrops)
{
    stroke(tool(1, 4), facePoint(), 10);
    const std::vector<float> drops = watch("water_drop", 0.6f);
    EXPECT_FLOAT_EQ(drops.back(), 0.f);
    // If the fade is even over 0.5 s, an alpha of 0.8 is reached after 0.1 s, so the first frame
    // has room to spare while a sudden drop to 0 fails.
    EXPECT_GT(drops.front(), 0.8f) << "the drops fade over half a second, not at once";
    EXPECT_FLOAT_EQ(alpha("blotted"), 1.f);
    EXPECT_FALSE(_spa->isBlottedFading());
}

TEST_F(SpaToolsTest, TwoRinsesWithinHalfASecondNeverTakeASlotBelowZeroOrBringItBack)
{
    foam();
    Tool* rinse = tool(1, 4);
    stroke(rinse, facePoint(), 5);
    // Short of the half second a fade takes, so the second rinse starts while the first one's
    // fades are still running.
    step(0.2f);
    // Caught again on its way back to the pager.
    Node* flying = rinse->getUseSprite();
    ASSERT_TRUE(flying->isVisible());
    pickUpFrom(flying->convertToWorldSpaceAR(Vec2::ZERO), facePoint());
    EXPECT_FLOAT_EQ(alpha("water_drop"), 1.f) << "the second rinse wets the face again";
    rub(facePoint(), 5);
    lift();
    std::vector<float> drops, blotches;
    for (int frame = 0; frame < 90; ++frame) {
        stepFrames(1);
        drops.push_back(alpha("water_drop"));
        blotches.push_back(alpha("blotted"));
    }
    for (const std::vector<float>* seen : {&drops, &blotches}) {
        EXPECT_GE(*std::min_element(seen->begin(), seen->end()), 0.f);
        // Read backwards, the values must never fall, which means that forwards they never rise.
        // Equal neighbours pass: 1, 0.6, 0.6, 0 is fine, but 0.4 followed by 0.6 fails.
        EXPECT_TRUE(std::is_sorted(seen->rbegin(), seen->rend())) << "an alpha that only goes down";
        EXPECT_FLOAT_EQ(seen->back(), 0.f);
    }
}

TEST_F(SpaToolsTest, AFirstPageTurnFadesTheBlotchesAndClearsThePreviousPagesFoam)
{
    foam();
    ASSERT_GT(resultsOf(tool(1, 4)), 0u);
    const int foamShown = spritesShowing("content/spa/foam_bubble.png");
    ASSERT_GT(foamShown, 0);
    // No rinse has touched her face in this test, so the fading of the blotches below can only
    // come from the page turn.
    swipePage();
    EXPECT_EQ(_spa->getCurPage(), 2);
    EXPECT_EQ(resultsOf(tool(1, 4)), 0u);
    EXPECT_EQ(spritesShowing("content/spa/foam_bubble.png"), 0) << "the foam faded away with the page";
    EXPECT_FLOAT_EQ(alpha("blotted"), 0.f);
    EXPECT_TRUE(_spa->isBlottedFading());

    // Back on page 1 and on to 2 again: nothing is left to clear, nothing breaks.
    swipePage(false);
    EXPECT_EQ(_spa->getCurPage(), 1);
    swipePage();
    EXPECT_EQ(_spa->getCurPage(), 2);
}

TEST_F(SpaToolsTest, TheSqueezerBurstsAPimpleOnceAndTheCreamThenFadesItsMarks)
{
    turnTo(3);
    Tool* squeezer = tool(3, 1);
    Tool* cream = tool(3, 2);
    const Vec2 pimple = slotCentre("pimple_1");

    // A pimple's state goes from 0 to 1 when squeezed and from 1 to 2 when creamed. The cream is
    // tried first here to show that it cannot skip the squeeze.
    stroke(cream, pimple, 6);
    step(0.6f);
    EXPECT_EQ(_spa->getPimpleState(1), 0) << "no cream before the pimple is squeezed";
    EXPECT_FLOAT_EQ(alpha("pimple_1"), 1.f);

    pickUp(squeezer, pimple);
    rub(pimple, 6);
    EXPECT_EQ(_spa->getPimpleState(1), 1);
    EXPECT_EQ(spritesShowing("content/spa/pus.png"), 1) << "one burst, however long the squeeze";
    lift();
    step(1.0f);
    EXPECT_EQ(spritesShowing("content/spa/pus.png"), 0) << "the burst grows, fades and goes";
    // Off the placeholder's label, inside its frame.
    const Color4B marks = readDesignPixel(slotCentre("pimple_1") + Vec2(-9.f, -9.f));
    // The tolerance is 12 either way: red 0xc9 is 201, so 189 to 213 passes, and green 0x80 is
    // 128, so 116 to 140 passes.
    EXPECT_NEAR(marks.r, 0xc9, 12) << "the pimple shows its marks: " << int(marks.r) << "," << int(marks.g) << ","
                                   << int(marks.b);
    EXPECT_NEAR(marks.g, 0x80, 12);

    stroke(squeezer, pimple, 6);
    step(0.6f);
    EXPECT_EQ(spritesShowing("content/spa/pus.png"), 0);

    pickUp(cream, pimple);
    rub(pimple, 3);
    EXPECT_EQ(_spa->getPimpleState(1), 2);
    EXPECT_FLOAT_EQ(alpha("pimple_1"), 0.f) << "the marks are gone at the cream's first touch";
    lift();
    step(0.6f);
    EXPECT_EQ(_spa->getPimpleState(2), 0) << "the other pimples are untouched";
}

TEST_F(SpaToolsTest, EyeMasksCloseHerEyesAndBothComeOffTwoSecondsAfterTheSecond)
{
    turnTo(5);
    Tool* first = tool(5, 1);
    Tool* second = tool(5, 2);
    ASSERT_NE(second, nullptr);
    // The masks are children of the tool tagged 1 and 2, the same numbers as the eye_mask slots
    // and isEyeMaskOn use.
    Node* leftMask = first->getChildByTag(1);
    ASSERT_NE(leftMask, nullptr);

    // The left half of the tool holds the left mask.
    pickUp(first, slotCentre("eye_mask_1"), -30);
    rub(slotCentre("eye_mask_1"), 4);
    EXPECT_TRUE(_spa->isEyeMaskOn(1));
    EXPECT_FLOAT_EQ(alpha("eye_mask_1"), 1.f);
    EXPECT_FALSE(leftMask->isVisible()) << "the mask laid on the eye left its tool";
    lift();
    step(0.5f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 1.f) << "the mask tools leave her eyes closed";
    EXPECT_FALSE(screenLocked());

    // The second mask comes from the other half of a different tool, so the pair need not come
    // from one tool.
    pickUp(second, slotCentre("eye_mask_2"), 30);
    rub(slotCentre("eye_mask_2"), 4);
    lift();
    EXPECT_TRUE(_spa->isEyeMaskOn(2));
    EXPECT_TRUE(screenLocked()) << "both masks on: the screen is locked while they work";
    step(1.0f);
    swipePage(false);
    EXPECT_EQ(_spa->getPager()->getCurPageIndex(), 5) << "a locked screen turns no page";

    // With the 1.0 s before the swipe this makes at least 2.2 s since the second mask, just past
    // the two seconds.
    step(1.2f);
    EXPECT_FALSE(screenLocked());
    EXPECT_FALSE(_spa->isEyeMaskOn(1));
    EXPECT_FALSE(_spa->isEyeMaskOn(2));
    EXPECT_FLOAT_EQ(alpha("eye_mask_1"), 0.f);
    EXPECT_FLOAT_EQ(alpha("eye_mask_2"), 0.f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f) << "her eyes open again";
    // Every tool of the page must have both masks back, visible and opaque, including the two that
    // were laid on her eyes.
    for (int index = 1; index <= 3; ++index) {
        for (int tag : {1, 2}) {
            Node* mask = tool(5, index)->getChildByTag(tag);
            ASSERT_NE(mask, nullptr);
            EXPECT_TRUE(mask->isVisible());
            EXPECT_EQ(mask->getOpacity(), 255);
        }
    }
}

TEST_F(SpaToolsTest, TurningThePageWithOneMaskOnTakesItOffAtOnce)
{
    turnTo(5);
    // With a single mask on, the screen stays unlocked, so the swipe below can turn the page.
    pickUp(tool(5, 3), slotCentre("eye_mask_2"), 30);
    rub(slotCentre("eye_mask_2"), 4);
    lift();
    step(0.5f);
    ASSERT_TRUE(_spa->isEyeMaskOn(2));
    swipePage();
    EXPECT_FALSE(_spa->isEyeMaskOn(2));
    EXPECT_FLOAT_EQ(alpha("eye_mask_2"), 0.f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
    EXPECT_FALSE(screenLocked());
}

TEST_F(SpaToolsTest, TheTweezersHeldOverABrowThinItAndAnEmptyBrowGoesToTheirLogic)
{
    turnTo(6);
    Tool* tweezers = tool(6, 2);
    auto* logic = dynamic_cast<SpineLogic_8*>(tweezers->getLogic());
    ASSERT_NE(logic, nullptr);
    const Vec2 brow = slotCentre("brow_1");
    const Color4B before = readDesignPixel(brow + Vec2(-30.f, 0.f));

    pickUp(tweezers, brow);
    rub(brow, 2);
    // Waits for the first pluck so that the steps below are timed from it. The limit of 60 frames
    // makes a brow that never thins fail the next check instead of looping for ever.
    int frames = 0;
    while (alpha("brow_1") == 1.f && frames++ < 60) stepFrames(1);
    EXPECT_NEAR(alpha("brow_1"), 0.9f, 1e-4f);
    EXPECT_TRUE(effectPlaying("sounds/tools/eyebrowclip_use.mp3"));
    step(0.2f);
    // Plucks come 0.6 s apart and take 0.1 each. By 2.6 s after the first there have been four
    // more, at 0.6, 1.2, 1.8 and 2.4 s, so 0.9 has become 0.5; the extra 0.2 s keeps the check
    // clear of a pluck.
    step(2.4f);
    EXPECT_NEAR(alpha("brow_1"), 0.5f, 1e-4f);
    EXPECT_NE(readDesignPixel(brow + Vec2(-30.f, 0.f)), before) << "the brow is fainter";
    lift();
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);

    // From 0.25: 0.15, 0.05, then -0.05 (drawn as nothing), then the spot is done.
    step(1.f);
    slot("brow_1")->color.a = 0.25f;
    pickUp(tweezers, brow);
    rub(brow, 2);
    const float expected[] = {0.15f, 0.05f, -0.05f};
    for (float value : expected) {
        step(0.6f);
        EXPECT_NEAR(alpha("brow_1"), value, 1e-4f);
    }
    // The spot is still enabled at -0.05. Only the next interval finds the brow gone and disables
    // it, without lowering the alpha again.
    EXPECT_TRUE(logic->isSpotEnabled(0));
    step(0.6f);
    EXPECT_FALSE(logic->isSpotEnabled(0)) << "a brow plucked away is handed to the tweezers' logic";
    EXPECT_NEAR(alpha("brow_1"), -0.05f, 1e-4f);
    lift();
    step(0.1f);
    const Color4B gone = readDesignPixel(brow + Vec2(-30.f, 0.f));
    // Sampled 20 units below the brow as the colour to expect where nothing is drawn over the
    // face.
    const Color4B face = readDesignPixel(brow + Vec2(-30.f, -20.f));
    EXPECT_NEAR(gone.r, face.r, 12) << "a brow below alpha 0 is not drawn";
}

TEST_F(SpaToolsTest, TheFacialMaskShowsWithClosedEyesAndItsOwnCreamGoesAtTheEnd)
{
    turnTo(7);
    Tool* mask = tool(7, 1);
    ASSERT_FLOAT_EQ(alpha("facial_mask"), 0.f);
    pickUp(mask, facePoint());
    EXPECT_FLOAT_EQ(alpha("facial_mask"), 1.f);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 1.f);
    rub(facePoint(), 30);
    EXPECT_GT(resultsOf(mask), 0u);
    lift();
    // Read with no step after the release: the mask's results are emptied at once, while its cream
    // sprites are given half a second to go.
    EXPECT_EQ(resultsOf(mask), 0u);
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
    step(0.5f);
    EXPECT_EQ(spritesShowing("content/spa/mask_cream.png"), 0);
    EXPECT_FLOAT_EQ(alpha("facial_mask"), 1.f) << "the mask stays on";
}

TEST_F(SpaToolsTest, TheFaceToolsOfPagesTwoAndFourCloseTheEyesAndTheSpraysWetTheFace)
{
    struct Case {
        int page;
        int index;
        bool wets;
    };
    const Case cases[] = {{2, 1, false}, {2, 2, true}, {4, 1, false}, {4, 2, true}};
    // The cases share one scene, so each must leave the face dry. The last check in the loop is
    // also the starting point for the next case, which expects a water_drop of 0 when its tool
    // does not wet.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool (" << c.page << ", " << c.index << ")");
        turnTo(c.page);
        pickUp(tool(c.page, c.index), facePoint());
        EXPECT_FLOAT_EQ(alpha("close_eyes"), 1.f);
        EXPECT_FLOAT_EQ(alpha("water_drop"), c.wets ? 1.f : 0.f);
        rub(facePoint(), 10);
        lift();
        EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
        step(0.7f);
        EXPECT_FLOAT_EQ(alpha("water_drop"), 0.f);
    }
}

} // namespace
