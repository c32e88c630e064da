// The intro story as a player meets it from the title's play button: the script's steps on
// stepped time, the narration voices, the typed number, the skip button from step 7 leading
// to the map exactly once, the swallowed back key and the sounds stopped on leaving.
#include "game/story/StoryMapFixture.h"

#include "commonlayer/PopupLayer.h"
#include "scene/StoryScene.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>

using namespace engine;

namespace {

class StorySceneTest : public StoryMapFixture {
protected:
    // The title's play button, then the story once it has faded in.
    StoryScene* playStory()
    {
        if (!tapNode("btn_play")) return nullptr;
        StoryScene* story = waitFor<StoryScene>("StoryScene");
        loadingCovers.clear();
        return story;
    }

    // Frames until the story runs step n; false after `limit` seconds.
    bool stepUntil(StoryScene* story, int n, float limit = 50.f)
    {
        for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
            if (story->getStep() >= n) return true;
            stepFrames(1);
        }
        return false;
    }

    bool leftForLoading() const
    {
        Scene* running = Director::getInstance()->getRunningScene();
        if (auto* transition = dynamic_cast<TransitionScene*>(running)) running = transition->getInScene();
        return isLoading(running);
    }
};

TEST_F(StorySceneTest, LeftAloneTheScriptRunsItsStepsInTimeAndEndsInTheMapOnce)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    story->retain();

    // Seconds after step 2 began at which each later step begins.
    const std::map<int, float> expected = {{3, 1.2f},  {4, 3.2f},  {5, 9.2f},   {6, 13.2f}, {7, 15.2f},
                                           {8, 19.3f}, {9, 21.8f}, {10, 23.1f}, {11, 24.8f}, {12, 26.5f},
                                           {13, 28.9f}, {14, 29.9f}, {15, 35.9f}};
    ASSERT_TRUE(stepUntil(story, 2, 2.f)) << "step 1 flashes for 0.8 s";
    std::map<int, float> began;
    float t = 0.f;
    float leftAt = -1.f;
    int lastStep = 2;
    while (t < 50.f && leftAt < 0.f) {
        stepFrames(1);
        t += kFrame;
        if (story->getStep() != lastStep) {
            lastStep = story->getStep();
            EXPECT_EQ(began.count(lastStep), 0u) << "step " << lastStep << " ran twice";
            began[lastStep] = t;
        }
        if (leftForLoading()) leftAt = t;
    }
    for (const auto& [step, at] : expected) {
        ASSERT_EQ(began.count(step), 1u) << "step " << step << " never ran";
        EXPECT_NEAR(began[step], at, 0.1f) << "step " << step;
    }
    // About 44 s from the first step: 0.8 s of step 1, then 35.9 + 3 + 4.
    EXPECT_NEAR(leftAt, 42.9f, 0.2f);
    EXPECT_EQ(story->getStep(), StoryScene::kLastStep);
    story->release();

    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_EQ(loadingCovers.size(), 1u) << "the story asked for the map more than once";
}

TEST_F(StorySceneTest, SkipShowsFromStepSevenAndLeadsToTheMapAtOnceAndOnlyOnce)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(stepUntil(story, 6));
    auto* skip = dynamic_cast<ui::Button*>(findNode("btn_skip"));
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isVisible());
    // A tap where the hidden button sits does nothing.
    tap(skip->getParent()->convertToWorldSpace(skip->getPosition()));
    EXPECT_FALSE(leftForLoading());

    ASSERT_TRUE(stepUntil(story, 7));
    step(0.6f);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_EQ(skip->getOpacity(), 255);

    const Vec2 at = skip->getParent()->convertToWorldSpace(skip->getPosition());
    touchBegan(at);
    touchEnded(at);
    EXPECT_TRUE(effectPlaying("sounds/ui/Notification_blip.mp3"));
    EXPECT_TRUE(story->isLeaving());
    // A second press in the next frame changes nothing more.
    touchBegan(at);
    touchEnded(at);
    stepFrames(2);
    noteLoading();
    EXPECT_TRUE(leftForLoading());
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_EQ(loadingCovers.size(), 1u);
}

TEST_F(StorySceneTest, SkipJustBeforeTheScriptsOwnEndStillChangesSceneOnce)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(stepUntil(story, 15));
    // Step 15 asks for the map 7 s after it begins; skip 0.1 s before that.
    step(6.9f);
    ASSERT_TRUE(tapNode("btn_skip"));
    step(0.5f);
    noteLoading();
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_EQ(loadingCovers.size(), 1u);
}

TEST_F(StorySceneTest, EachNarrationPlaysItsOwnVoiceWithItsText)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    for (int narration : {1, 2}) {
        ASSERT_TRUE(stepUntil(story, narration + 3));
        // The panel slides out (0.6 s), the text waits 0.5 s, slides in (0.5 s): voice at 1 s.
        step(1.1f);
        EXPECT_TRUE(effectPlaying("sounds/story/story" + std::to_string(narration) + ".mp3")) << narration;
        Node* text = findNode("text4");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getTag(), narration);
        EXPECT_TRUE(findNode("story_bg")->isVisible());
    }
}

TEST_F(StorySceneTest, ThePhoneNumberHasSixRandomDigitsAndTheBackKeyIsSwallowed)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(stepUntil(story, 8));
    auto* number = dynamic_cast<Label*>(findNode("story_number"));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(std::regex_match(number->getString(), std::regex("[0-9]{6}"))) << number->getString();

    backKey();
    step(0.5f);
    EXPECT_EQ(popupsShown(), 0) << "the story asks nothing on the back key";
    EXPECT_EQ(settled<StoryScene>("StoryScene"), story);
}

TEST_F(StorySceneTest, TheRingOfStepTwelveEndsWhenTheStoryIsLeft)
{
    StoryScene* story = playStory();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(stepUntil(story, 12));
    step(0.2f);
    EXPECT_TRUE(effectPlaying("sounds/story/phoneCall.mp3"));
    ASSERT_TRUE(tapNode("btn_skip"));
    // The press itself stops nothing; the ring goes with the story.
    EXPECT_TRUE(effectPlaying("sounds/story/phoneCall.mp3"));
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_FALSE(effectPlaying("sounds/story/phoneCall.mp3"));
}

} // namespace
