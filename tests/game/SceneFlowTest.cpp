/*
 * Drives scene changes through the loading scene and measures how long that scene stays up. A test
 * sets the clock to a chosen phase of a second, scripts the advert through host settings, asks for
 * a change and steps frames until loading ends. The minimum wait counts whole clock seconds but is
 * looked at every quarter second, so its real length depends on the phase. An advert on screen
 * holds the change until it closes, one that never appears holds it up to a ceiling, and a failed
 * one adds nothing. Advert settings have to be in place before the change is asked for.
 */
#include "GameFlowSupport.h"

#include "manage/GameController.h"
#include "manage/SceneController.h"
#include "scene/AdsLayer.h"
#include "scene/LoadingLayerBase.h"

#include "engine/base/Clock.h"
#include "engine/director/TransitionFade.h"
#include "hostbridge/AdsManager.h"

#include "host/jvm/HostControl.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// A wall time on a whole second, so each case can pick the sub-second phase of its start.
constexpr int64_t kWholeSecond = 1700000000000LL;
} // namespace

// Launching is left to each test, so that some can set the advert up before the home screen
// appears and others after it.
class SceneFlowTest : public GameFlowFixture {
protected:
    // Home is up; the next change starts `phaseMs` after a whole second of the clock.
    void startAtPhase(int phaseMs)
    {
        launchToHome();
        // The home screen's own advert events are not part of the change under test.
        host::clearEvents();
        // With the records emptied, a count of advert requests made later covers the change alone.
        host::clearRecords();
        // The clock is set last, because time that passes during the launch would shift the phase.
        Clock::reset(kWholeSecond + phaseMs);
    }
};

TEST_F(SceneFlowTest, ChangeWaitsForTwoWholeSecondsCheckedEveryQuarterSecond)
{
    struct Case {
        int phaseMs;
        float changeAt; // the first 0.25 s tick at which the whole-second count reaches 2
    };
    // At phase 100 the count reaches 2 after 1.9 s, and the next quarter tick is at 2.0 s. At 600
    // it takes 1.4 s, seen at 1.5 s, and at 900 it takes 1.1 s, seen at 1.25 s.
    for (Case c : {Case{100, 2.0f}, Case{600, 1.5f}, Case{900, 1.25f}}) {
        SCOPED_TRACE(c.phaseMs);
        startAtPhase(c.phaseMs);
        SingleTon<GameController>::getInstance()->enterHomeScene(false);
        stepFrames(1);
        EXPECT_TRUE(isLoading(Director::getInstance()->getRunningScene()));
        // The added frame is the one stepped above, before the measuring began.
        float took = secondsUntilLoadingEnds(10.f) + kFrame;
        EXPECT_NEAR(took, c.changeAt, 2.5f * kFrame);
        EXPECT_FALSE(SceneController::getInstance()->isChanging());
        step(0.6f);
        EXPECT_NE(findNode("HomeScene"), nullptr);
        // Each case launches afresh. The app is let go before the test environment is torn down
        // and set up again.
        _app.reset();
        TestApp::tearDown();
        TestApp::setUp(frameSize());
    }
}

TEST_F(SceneFlowTest, SecondEnterRestartsTheWaitAndOnlyItsSceneIsShown)
{
    startAtPhase(100);
    GameController* game = SingleTon<GameController>::getInstance();
    game->enterHomeScene(false);
    step(1.0f);
    // Back to the first phase, so a wait that starts over needs the full 1.9 s again and ends at
    // the 2.0 s tick. The second already spent must not count.
    Clock::reset(kWholeSecond + 100);
    int built = 0;
    SceneController* flow = SceneController::getInstance();
    // Takes the place of the home scene that the first change was going to show.
    flow->setNextScene([&built] {
        ++built;
        Scene* scene = Scene::create();
        scene->setName("second");
        return scene;
    });
    flow->replaceLoaing(AdsLayer::create());
    float took = secondsUntilLoadingEnds(10.f) + kFrame;
    EXPECT_NEAR(took, 2.0f, 2.5f * kFrame);
    step(0.1f);
    // The builder runs once, when the change goes through, however often the wait was started.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getName(), "second");
}

TEST_F(SceneFlowTest, AdvertThatNeverShowsEndsAtTheFiveSecondCeiling)
{
    startAtPhase(100);
    // A delay of 100 s puts the advert far beyond the ceiling, so the ceiling alone can end this
    // wait.
    host::setSetting("ads.expandDelay", "100");
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    float took = secondsUntilLoadingEnds(30.f) + kFrame;
    EXPECT_NEAR(took, 5.0f, 2.5f * kFrame);
    step(1.0f);
    EXPECT_NE(findNode("HomeScene"), nullptr) << "a change with no next scene goes home";
}

TEST_F(SceneFlowTest, AdvertOnScreenHoldsTheLoadingSceneUntilItCloses)
{
    startAtPhase(100);
    host::setSetting("ads.expandDelay", "0.5");
    host::setSetting("ads.showSeconds", "20");
    host::setSetting("ads.mode", "");
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    float took = secondsUntilLoadingEnds(40.f);
    // Shown when the loading scene has faded in (0.5 s), on screen from 1 s to 21 s.
    EXPECT_GT(took, 20.9f);
    // The slack above 21 s leaves room for the next quarter tick and a few frames. An advert
    // already on screen is not cut off at five seconds.
    EXPECT_LT(took, 21.6f);
    // The adverts manager is a singleton that outlives the loading scene, so a listener left in it
    // could later call into a scene that is gone.
    EXPECT_FALSE(AdsManager::getInstance()->onAdsCollapsed) << "listeners cleared after the change";
}

TEST_F(SceneFlowTest, FailedAdvertLetsTheChangeGoAtTheMinimum)
{
    startAtPhase(100);
    host::setSetting("ads.mode", "fail");
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    float took = secondsUntilLoadingEnds(30.f) + kFrame;
    // The failure report frees the change from the advert, so it ends at the 2.0 s minimum and
    // does not run on to the five second ceiling.
    EXPECT_NEAR(took, 2.0f, 2.5f * kFrame);
}

TEST_F(SceneFlowTest, PushSceneIsRefusedWhileLoadingOrInTransition)
{
    launchToHome();
    SingleTon<GameController>::getInstance()->enterHomeScene(false);
    stepFrames(2); // the fade into the loading scene runs
    // The first try falls into the transition and the second, 40 frames later, into the loading
    // scene at rest. Had either been taken, the plain scene would be running at the end.
    SceneController::getInstance()->pushScene(Scene::create());
    stepFrames(40); // the loading scene itself
    SceneController::getInstance()->pushScene(Scene::create());
    stepFrames(1);
    EXPECT_TRUE(isLoading(Director::getInstance()->getRunningScene()));
}

TEST_F(SceneFlowTest, ModuleIdsMoveOnEachSetCurrentModule)
{
    SceneController* flow = SceneController::getInstance();
    launchToHome();
    EXPECT_EQ(flow->getCurrentModule(), kModuleHome);
    flow->setCurrentModule(kModuleMap);
    // Each call moves the current id to the previous one, so only one step of history is kept.
    EXPECT_EQ(flow->getPreModule(), kModuleHome);
    flow->setCurrentModule(kModuleSpa);
    EXPECT_EQ(flow->getPreModule(), kModuleMap);
    EXPECT_EQ(flow->getCurrentModule(), kModuleSpa);
}

TEST_F(SceneFlowTest, ClosedAdvertStillEndsTheWaitWhenATransitionHeldTheFirstTry)
{
    host::setSetting("ads.expandDelay", "0");
    host::setSetting("ads.showSeconds", "0.2");
    startAtPhase(100);
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    // With no delay and 0.2 s on screen, the advert is over well before this step ends, but the
    // minimum wait is not.
    step(1.5f); // the advert has been on screen and closed
    // A transition is running when the conditions are first met at 2.0 s.
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, LoadingScene::create()));
    // The one second fade runs from 1.5 s to 2.5 s and so covers the 2.0 s tick. It leads to
    // another loading scene, so loading is still going on while this measures.
    float took = secondsUntilLoadingEnds(10.f);
    EXPECT_GT(took, 0.9f);
    EXPECT_LT(took, 1.6f) << "the change goes on at the first tick after the transition";
}

TEST_F(SceneFlowTest, LateLoadedAdvertIsShownWhileLoading)
{
    host::setSetting("ads.expandDelay", "100");
    startAtPhase(100);
    SingleTon<GameController>::getInstance()->enterMainScene(true);
    step(1.0f);
    // The request made when loading began has come to nothing so far, given its 100 s delay.
    EXPECT_EQ(host::recordsStartingWith("InterstitialAdsJni.show").size(), 1u);
    host::post("interstitial.loaded");
    stepFrames(2);
    // The loaded message makes the waiting change ask once more, so an advert that arrives late is
    // still used.
    EXPECT_EQ(host::recordsStartingWith("InterstitialAdsJni.show").size(), 2u);
}

TEST_F(SceneFlowTest, CoverLayerPlaysItsLoadingAnimation)
{
    startAtPhase(100);
    SingleTon<GameController>::getInstance()->enterHomeScene(false);
    // Enough for the fade into the loading scene, so the cover is in place and its icon can be
    // found.
    step(0.6f);
    Node* icon = findNode("loading_icon");
    ASSERT_NE(icon, nullptr);
    float first = icon->getRotation();
    step(0.25f);
    EXPECT_NE(icon->getRotation(), first);
    step(0.4f); // past the end of "in": it loops
    float later = icon->getRotation();
    step(0.1f);
    EXPECT_NE(icon->getRotation(), later);
}

TEST_F(SceneFlowTest, AdvertOverARunningScreenReturnsToItWhenDone)
{
    host::setSetting("ads.mode", "fail");
    startAtPhase(100);
    // Kept as a pointer, so the last check proves that the very same scene came back and not a
    // rebuilt home screen.
    Scene* home = Director::getInstance()->getRunningScene();
    LoadingLayerBase* cover = LoadingLayerBase::create();
    SingleTon<GameController>::getInstance(); // no enter operation: no next scene is stored
    // Clears what the launch may have stored. With a next scene set, the wait would end there and
    // not return to the screen the advert was shown over.
    SceneController::getInstance()->setNextScene(nullptr);
    cover->showAd(kTypeInterstitialAds, false);
    stepFrames(2);
    EXPECT_TRUE(isLoading(Director::getInstance()->getRunningScene()));
    // Adds the two frames stepped since `showAd`, which have one more frame of tolerance below.
    float took = secondsUntilLoadingEnds(10.f) + 2 * kFrame;
    EXPECT_NEAR(took, 2.0f, 3.5f * kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), home);
}

TEST_F(SceneFlowTest, ResourceLoadsDuringLoadingFinishAndTheChangeGoesOn)
{
    startAtPhase(100);
    SingleTon<GameController>::getInstance()->enterHomeScene(false);
    // Until the fade is over the running scene is the transition, and the cast below would give
    // null.
    step(0.6f);
    auto* loading = dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(loading, nullptr);
    loading->loadRes("content/launcher/2.png");
    // A load that fails has to count as finished too, or the loading scene would wait for it.
    loading->loadRes("content/launcher/missing.png");
    // The time is measured from the request, so the 0.6 s and the frame already spent are added
    // back.
    float took = secondsUntilLoadingEnds(10.f) + 0.6f + kFrame;
    EXPECT_NEAR(took, 2.0f, 2.5f * kFrame) << "both loads (one failed) finished before the minimum";
}
