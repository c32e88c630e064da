/*
 * Follows a 0.5 s fade between two journal scenes, frame by frame. The first frame after the
 * request puts the transition on stage with the new scene entered but hidden; at 0.25 s the scenes
 * swap under the full colour, and at 0.5 s the transition gives way to the new scene. Touches are
 * off in between. The other tests push through a fade, interrupt one with another change, or ask
 * for one without a scene.
 */
#include "../scene/SceneTestSupport.h"

#include "engine/director/TransitionFade.h"
#include "engine/event/EventDispatcher.h"

using namespace engine;
using scenetest::JournalScene;
using Lines = std::vector<std::string>;

namespace {

class TransitionFadeFlow : public scenetest::LogicTest {
protected:
    // "old" runs; then a 0.5 s white fade to "new" is asked for. Returns the transition.
    TransitionFade* startFade(Scene** oldOut, Scene** newOut)
    {
        Scene* old = JournalScene::create("old", &journal);
        director()->runWithScene(old);
        frames(1);
        Scene* next = JournalScene::create("new", &journal);
        TransitionFade* fade = TransitionFade::create(0.5f, next, Color3B::WHITE);
        director()->replaceScene(fade);
        // Forgets the old scene's entry, so journals start with the fade itself. The fade has not
        // begun yet: the caller's next frame starts it.
        journal.clear();
        *oldOut = old;
        *newOut = next;
        // All three pointers are bare. A test that looks at a scene after the director has let go
        // of it must hold it in a RefPtr.
        return fade;
    }
};

TEST_F(TransitionFadeFlow, HooksComeInOrderAndTheFadeInEndsAfterExactlyItsDuration)
{
    Scene* old = nullptr;
    Scene* next = nullptr;
    TransitionFade* fade = startFade(&old, &next);
    EXPECT_EQ(fade->getFadeColor(), Color3B::WHITE);

    frames(1);
    EXPECT_EQ(journal.lines(), (Lines{"old:exitStart", "new:enter"}));
    EXPECT_EQ(director()->getRunningScene(), fade);
    // The fade's time is measured from this entry, not from the request a frame earlier.
    double start = journal.timeOf("new:enter");

    // 29 frames after the entry is about 0.483 s, one frame short of the end.
    frames(29);
    EXPECT_EQ(journal.count("new:finish"), 0) << "not before 0.5 s";
    EXPECT_EQ(director()->getRunningScene(), fade);

    frames(1);
    // The old scene exits before the new one finishes, and is cleaned up and destroyed after that.
    EXPECT_EQ(journal.lines(), (Lines{"old:exitStart", "new:enter", "old:exit", "new:finish", "old:cleanup",
                                      "old:destroyed"}));
    EXPECT_NEAR(journal.timeOf("new:finish") - start, 0.5, 1e-6);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The new scene entered at the start of the fade and must not enter again when it takes over
    // from the transition.
    EXPECT_EQ(journal.count("new:enter"), 1);
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(next->isVisible());
}

TEST_F(TransitionFadeFlow, TouchesAreOffOnlyWhileTheTransitionRuns)
{
    Scene* old = nullptr;
    Scene* next = nullptr;
    startFade(&old, &next);
    EventDispatcher* events = director()->getEventDispatcher();
    // Asking for the fade does not block touches; they go off when the transition enters.
    EXPECT_TRUE(events->isEnabled());
    frames(1);
    EXPECT_FALSE(events->isEnabled());
    frames(29);
    EXPECT_FALSE(events->isEnabled());
    frames(1);
    EXPECT_TRUE(events->isEnabled());
}

TEST_F(TransitionFadeFlow, TheScenesSwapUnderTheColourAtTheMiddle)
{
    Scene* old = nullptr;
    Scene* next = nullptr;
    TransitionFade* fade = startFade(&old, &next);
    frames(1);
    EXPECT_TRUE(old->isVisible());
    EXPECT_FALSE(next->isVisible());
    // The colour cover is the transition's one child; the two scenes are not added as children.
    ASSERT_EQ(fade->getChildrenCount(), 1u);
    Node* cover = fade->getChildren().at(0);
    EXPECT_EQ(cover->getDisplayedColor(), Color3B::WHITE);
    EXPECT_EQ(cover->getOpacity(), 0);

    frames(15);  // 0.25 s: the colour covers everything
    EXPECT_EQ(cover->getOpacity(), 255);
    EXPECT_FALSE(old->isVisible());
    EXPECT_TRUE(next->isVisible());

    frames(8);
    // 23 of 30 frames have passed, so the cover is partway through clearing and neither full nor
    // gone.
    EXPECT_GT(cover->getOpacity(), 0);
    EXPECT_LT(cover->getOpacity(), 255);
}

TEST_F(TransitionFadeFlow, PushingThroughAFadeKeepsTheOldSceneForThePop)
{
    Scene* base = JournalScene::create("base", &journal);
    director()->runWithScene(base);
    frames(1);
    Scene* top = JournalScene::create("top", &journal);
    director()->pushScene(TransitionFade::create(0.5f, top));
    // One frame to enter plus 30 frames for the 0.5 s.
    frames(31);
    EXPECT_EQ(director()->getRunningScene(), top);
    EXPECT_EQ(journal.count("base:exit"), 1);
    // A pushed fade takes the scene below off stage without cleaning it up, because the pop still
    // needs it.
    EXPECT_EQ(journal.count("base:cleanup"), 0);

    director()->popScene();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), base);
    // The fade hid this scene at its middle, so it has to be made visible again on the way back.
    EXPECT_TRUE(base->isVisible());
    // The journal was not cleared in this test: one entry from the first run and one from the pop.
    EXPECT_EQ(journal.count("base:enter"), 2);
}

TEST_F(TransitionFadeFlow, AChangeDuringTheFadeLeavesNoSceneHalfOnStage)
{
    Scene* old = nullptr;
    Scene* next = nullptr;
    startFade(&old, &next);
    frames(10);
    // Keeps the incoming scene alive after the director drops the unfinished fade, so that it can
    // still be asked whether it runs.
    RefPtr<Scene> keepNext(next);
    Scene* other = JournalScene::create("other", &journal);
    director()->replaceScene(other);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), other);
    EXPECT_EQ(journal.count("other:enter"), 1);
    EXPECT_FALSE(next->isRunning());
    // Both scenes of the broken-off fade are cleaned up, though neither is the running scene when
    // the change comes.
    EXPECT_EQ(journal.count("new:cleanup"), 1);
    EXPECT_EQ(journal.count("old:cleanup"), 1);
    // The fade had switched touches off and did not reach its end, so leaving it early must switch
    // them back on.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionFadeFlow, ASecondFadeDuringTheFirstWinsAndTheFirstNeverComesBack)
{
    Scene* old = nullptr;
    Scene* next = nullptr;
    TransitionFade* first = startFade(&old, &next);
    frames(10);
    RefPtr<Scene> keepNext(next);
    Scene* last = JournalScene::create("last", &journal);
    TransitionFade* second = TransitionFade::create(0.5f, last, Color3B::WHITE);
    director()->replaceScene(second);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    // The outgoing scene is the first transition itself, not one of the two scenes it was fading
    // between.
    EXPECT_EQ(second->getOutScene(), first);

    // Twice the 30 frames a fade takes, so a first fade that was still alive would have time to
    // finish and show up.
    frames(60);
    EXPECT_EQ(director()->getRunningScene(), last);
    EXPECT_EQ(journal.count("last:enter"), 1);
    EXPECT_EQ(journal.count("last:finish"), 1);
    // The first fade's scene entered but never finished, as its transition was replaced after 10
    // frames.
    EXPECT_EQ(journal.count("new:finish"), 0);
    EXPECT_FALSE(next->isRunning());
    EXPECT_EQ(journal.count("old:cleanup"), 1);
    EXPECT_EQ(journal.count("new:cleanup"), 1);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(TransitionFadeFlow, ATransitionIsRefusedWithoutAScene)
{
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr, Color3B::WHITE), nullptr);
    // The refusal is a null result with one log line, so a caller must check before passing it on.
    EXPECT_EQ(logCount("Director: a transition needs an incoming scene"), 1);
}

} // namespace
