// The magic-water mix as a player plays it: three different targets, each target bottle
// dragged into the jar poured by its animation and brought back empty, other bottles sent
// back while the targets jump, the stir bar filled by moves inside the jar, the potion and
// the interlude, the skip button changing the scene once, and a layout that lacks its nodes.
#include "game/mix/MixFixture.h"

#include "game/SpineTestModel.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "scene/StoryExtScene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

using namespace engine;

namespace {

// Plays the mixing screen on stepped time through the fixture's touches and reads the scene's
// state, the screen lock, sounds, log and textures after each stage. A target bottle dropped into
// the jar is counted, and its pour keeps the screen busy until it ends; the third pour brings in
// the wand, and stirring fills the bar that leads to the interlude. Targets are drawn at random,
// so the tests ask the scene which bottle to drop. Where a test swaps asset files, it does so
// before the scene is made.
class MixWaterSceneTest : public MixFixture {
protected:
    static std::string animationOn(MixWaterScene* mix, int track)
    {
        spTrackEntry* entry = mix->getPourAnimation()->getCurrent(track);
        return entry && entry->animation ? entry->animation->name : "";
    }
};

TEST_F(MixWaterSceneTest, ThreeDifferentNumbersAreDrawnAndABadRangeDrawsNone)
{
    // One round proves little: three independent draws from nine already differ in 504 of 729
    // cases, about 69%. Twenty lucky rounds in a row would be about 1 in 1600.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> drawn;
        MixWaterScene::randomNotRepeat(1, 9, 3, drawn);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
        for (int n : drawn) EXPECT_TRUE(n >= 1 && n <= 9) << n;
    }
    std::vector<int> none;
    MixWaterScene::randomNotRepeat(5, 2, 3, none);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(logContains("最小值大于最大值错误"));
    std::vector<int> all;
    // Five are asked for but only 1 and 2 exist. The set shows that both come and nothing else
    // does; it would not show a repeat.
    MixWaterScene::randomNotRepeat(1, 2, 5, all);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2})) << "the range limits the count";
}

TEST_F(MixWaterSceneTest, TheTargetsShowTheirBottlesAndEachDroppedTargetIsPouredAndComesBackEmpty)
{
    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    const std::vector<int> targets = mix->getTargets();
    ASSERT_EQ(targets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ui::ImageView* view = mix->getTargetViews()[i];
        EXPECT_EQ(view->getTextureFile(), "content/mix/magic_bottle" + std::to_string(targets[i]) + ".png");
        EXPECT_FLOAT_EQ(view->getScale(), 1.f) << "popped up";
    }

    for (size_t i = 0; i < targets.size(); ++i) {
        const int number = targets[i];
        SCOPED_TRACE(number);
        Tool* tool = bottle(mix, number);
        dropBottle(mix, number);
        ASSERT_TRUE(mix->isBusy());
        EXPECT_TRUE(locked()) << "the screen is locked while it pours";
        // The count goes up at the drop, while the pour is still running, so a full count does not
        // yet mean that the jar is done.
        EXPECT_EQ(mix->getPoured().at(number), 1);
        EXPECT_EQ(mix->getTargetViews()[i]->getName(), MixWaterScene::kDoneMark);
        EXPECT_TRUE(mix->getPourAnimation()->isVisible());
        EXPECT_EQ(animationOn(mix, 1), std::to_string(number) + "_standby");
        // Right after the drop track 1 has the standby animation; the pour itself is looked for on
        // track 0 once 1.1 s have passed.
        step(1.1f);
        EXPECT_EQ(animationOn(mix, 0), std::to_string(number)) << "the pour once the bottle is over the jar";
        EXPECT_TRUE(effectPlaying("sounds/tools/water_pour.mp3"));
        ASSERT_TRUE(waitUntilIdle(mix));
        EXPECT_FALSE(locked());
        EXPECT_FALSE(mix->getPourAnimation()->isVisible());
        EXPECT_EQ(tool->getNormalSprite()->getTexture()->getPath().find("magic_bottle" + std::to_string(number) + "_e.png") !=
                      std::string::npos,
                  true)
            << "the bottle on the shelf is empty";
        EXPECT_FALSE(tool->isEnable());
    }
    // The last pour brings the wand in.
    step(0.8f);
    EXPECT_EQ(mix->getWand()->getPosition(), Vec2(480.f, 200.f));
    // The whole shelf is off by now, not just the three bottles that were emptied.
    for (Tool* tool : mix->getTools()) EXPECT_FALSE(tool->isEnable());
}

TEST_F(MixWaterSceneTest, ABottleThatIsNoTargetGoesBackAndTheTargetsJump)
{
    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    const int other = notTarget(mix);
    Tool* tool = bottle(mix, other);
    const Vec2 home = tool->getUseSprite()->getPosition();
    dropBottle(mix, other);
    EXPECT_FALSE(mix->isBusy());
    EXPECT_FALSE(locked());
    // Checked before time is stepped on, since the jump is a running action that may have ended by
    // the 1.5 s mark.
    for (ui::ImageView* view : mix->getTargetViews()) EXPECT_GT(view->getNumberOfRunningActions(), 0u);
    for (const auto& [number, poured] : mix->getPoured()) EXPECT_EQ(poured, 0) << number;
    step(1.5f);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), home) << "sent back to the shelf";
    // A target still pours afterwards.
    dropBottle(mix, mix->getTargets()[1]);
    EXPECT_TRUE(mix->isBusy());
}

TEST_F(MixWaterSceneTest, StirringInsideTheJarFillsTheBarAndThePotionLeadsToTheInterludeThenTheSpa)
{
    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    pourAll(mix);
    FindPosSprite* wand = mix->getWand();
    ui::LoadingBar* bar = mix->getProgressBar();
    ASSERT_NE(wand, nullptr);
    const Vec2 start = worldOf(wand);
    touchBegan(start);
    // Moves that leave the wand's tip outside the jar do not stir.
    touchMoved(start + Vec2(300.f, 300.f));
    touchMoved(start + Vec2(300.f, 301.f));
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.f);
    touchMoved(start);
    // Odd moves go 2 units right and even ones back, so each differs from the last and stays in
    // the jar. With the return to the start that makes 1 + 494 = 495 moves, and 495 / 5 = 99.
    for (int move = 1; move < 495; ++move) touchMoved(start + Vec2(move % 2 ? 2.f : 0.f, 0.f));
    EXPECT_FLOAT_EQ(bar->getPercent(), 99.f) << "five moves a percent";
    EXPECT_TRUE(effectPlaying("sounds/tools/Magic_zing.mp3"));
    // Move 494 was even and ended at the start, so one unit right is again a real move. It fills
    // the bar, and the stirring sound must stop with it.
    touchMoved(start + Vec2(1.f, 0.f));
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    EXPECT_FALSE(effectPlaying("sounds/tools/Magic_zing.mp3"));
    touchEnded(start);

    // The wand leaves, the empty bottle comes in and is filled, then the fade to the interlude.
    step(2.7f);
    EXPECT_EQ(mix->getEmptyBottle()->getTexture()->getPath().find("magic_bottle_full_1.png") != std::string::npos,
              true);
    StoryExtScene* interlude = waitFor<StoryExtScene>("StoryExtScene", 6.f);
    ASSERT_NE(interlude, nullptr);
    clearLog();
    step(11.6f);
    noteLoading();
    EXPECT_EQ(loadingCovers.size(), 1u) << "the interlude asks for the spa";
}

TEST_F(MixWaterSceneTest, ADoubleSkipChangesTheSceneOnce)
{
    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    Node* skip = findNode("btn_skip");
    ASSERT_NE(skip, nullptr);
    mix->onButtonClick(skip, TouchEventType::ENDED);
    mix->onButtonClick(skip, TouchEventType::ENDED);
    EXPECT_TRUE(mix->isLeaving());
    // Held by reference so that the interlude's address cannot be reused: a second interlude at
    // the same address would pass the pointer comparison below.
    RefPtr<StoryExtScene> interlude(waitFor<StoryExtScene>("StoryExtScene", 3.f));
    ASSERT_NE(interlude.get(), nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        ASSERT_EQ(settled<StoryExtScene>("StoryExtScene"), interlude.get()) << "a second scene change";
    }
}

TEST_F(MixWaterSceneTest, APourWhoseAnimationIsMissingStillEndsAndUnlocksTheScreen)
{
    // A pour animation file holding only the standby animations.
    const std::string pack = assetRoot();
    std::ifstream in(pack + "animation/mix/magic_water.json");
    // With exceptions off, an unreadable file gives a discarded value, which is_object() then
    // turns into a failed assertion.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    // All nine go because any of them may be drawn as a target; the "_standby" ones have other
    // keys and stay.
    for (int n = 1; n <= 9; ++n) doc["animations"].erase(std::to_string(n));
    spinetest::writeText(tempDir() + "animation/mix/magic_water.json", doc.dump());
    std::ifstream atlas(pack + "animation/mix/magic_water.atlas");
    std::stringstream atlasText;
    atlasText << atlas.rdbuf();
    spinetest::writeText(tempDir() + "animation/mix/magic_water.atlas", atlasText.str());
    std::filesystem::copy_file(pack + "animation/mix/magic_water.png", tempDir() + "animation/mix/magic_water.png");
    // In front of the other search paths the temp folder wins over the pack. The cached lookups
    // must go too, or a path resolved earlier would still lead to the pack's file.
    FileUtils::getInstance()->addSearchPath(tempDir(), true);
    FileUtils::getInstance()->purgeCachedEntries();

    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    const int number = mix->getTargets()[0];
    dropBottle(mix, number);
    ASSERT_TRUE(mix->isBusy());
    // No pour animation can report its end here, so the scene has to unlock without it, within 4
    // s.
    ASSERT_TRUE(waitUntilIdle(mix, 4.f));
    EXPECT_TRUE(logContains("the pour animation \"" + std::to_string(number) + "\" is missing"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(mix->getPoured().at(number), 1);
}

TEST_F(MixWaterSceneTest, LeavingWhileTheTargetsJumpLetsThemJumpOnTheNextVisit)
{
    MixWaterScene* mix = enterMix();
    ASSERT_NE(mix, nullptr);
    dropBottle(mix, notTarget(mix));
    Director::getInstance()->replaceScene(Scene::create());
    stepFrames(2);
    MixWaterScene* again = enterMix();
    ASSERT_NE(again, nullptr);
    // The new screen drew its own targets, so a bottle that is none must be picked again.
    dropBottle(again, notTarget(again));
    for (ui::ImageView* view : again->getTargetViews()) EXPECT_GT(view->getNumberOfRunningActions(), 0u);
    backKey();
    EXPECT_EQ(settled<MixWaterScene>("MixWaterScene"), again) << "the back key is taken";
}

TEST_F(MixWaterSceneTest, ALayoutWithoutTheJarMakesNoScreen)
{
    spinetest::writeText(tempDir() + "studio/hairmake.csb", R"({"root": {"type": "Node", "name": "bare"}})");
    FileUtils::getInstance()->addSearchPath(tempDir(), true);
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(MixWaterScene::create(), nullptr);
    EXPECT_TRUE(logContains("lacks \"modulation_jar\""));
}

} // namespace
