// The title screen as a player meets it: the real game launched headless, the splash, then the
// home screen with its adverts, the play button, the rate-us prompt, the privacy page and the
// quit question on the back key.
#include "AppDelegate.h"
#include "commonlayer/PopupLayer.h"
#include "hostbridge/QVTMoreGameButton.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "scene/HomeScene.h"

#include "support/TestApp.h"

#include "host/jvm/HostControl.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Matches by substring, so a call can be given without its closing arguments. Nothing in this file
// empties the records, so the counts add up over a test.
int countHostCalls(const std::string& call)
{
    const std::vector<std::string> records = host::records();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&call](const std::string& r) { return r.find(call) != std::string::npos; }));
}

// Counts the node itself and everything below it. A null node counts as 0, which lets popupCount
// run when no scene is on stage.
int countNodes(Node* node, const std::string& name)
{
    if (!node) return 0;
    int count = node->getName() == name ? 1 : 0;
    for (Node* child : node->getChildren()) count += countNodes(child, name);
    return count;
}

// Launches the whole game for every test, so each one starts at the splash and has to wait for the
// home screen itself.
class HomeSceneTest : public AppFixture {
protected:
    bool withHost() const override { return true; }

    void SetUp() override
    {
        AppFixture::SetUp();
        // A more-games download of an earlier test wrote into that test's folder, now gone.
        host::forgetMoreGames();
        // The address is static and would carry over from the test that sets one, so it is put
        // back before each launch.
        HomeScene::setPrivacyPageURL("");
        _app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(_app->launch());
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        // The delegate goes last, after the base fixture has taken down what was running under it.
        _app.reset();
    }

    // Frames until the home screen is on stage (the splash lasts about 5.3 s); false after 8 s.
    bool waitForHome()
    {
        for (int frame = 0; frame < 8 * 60; ++frame) {
            // During the fade the running scene is the transition, and the home screen hangs under
            // its incoming scene. Asking for it as a child of the running scene therefore holds
            // only when the fade is over.
            if (findNode("HomeScene") && Director::getInstance()->getRunningScene() &&
                Director::getInstance()->getRunningScene()->getChildByName("HomeScene")) {
                return true;
            }
            stepFrames(1);
        }
        return false;
    }

    // The home screen entered and its fade and opening over.
    void settleOnHome()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the nodes they go on to use.
        ASSERT_TRUE(waitForHome()) << "the splash never gave way to the home screen";
        step(1.f);
    }

    HomeScene* home() const { return dynamic_cast<HomeScene*>(findNode("HomeScene")); }
    // Adds up both kinds of popup, so 2 can mean the quit question lying over the rate-us prompt.
    int popupCount() const
    {
        Scene* scene = Director::getInstance()->getRunningScene();
        return countNodes(scene, "popup_root") + countNodes(scene, "popup_rate_us_root");
    }

    std::unique_ptr<AppDelegate> _app;
};

TEST_F(HomeSceneTest, SplashGivesWayToHomeWithBannerAtOnceAndInterstitialHalfASecondLater)
{
    step(1.f);
    EXPECT_EQ(findNode("HomeScene"), nullptr) << "the splash shows first";
    EXPECT_EQ(countHostCalls("BannerAdsJni.show()"), 0);

    // The home screen asks for the banner the frame it enters.
    int frames = 0;
    // Steps one frame at a time to stop on the very frame of the banner request. waitForHome would
    // run on to the end of the fade and miss the transition checked below.
    while (countHostCalls("BannerAdsJni.show()") == 0 && frames < 8 * 60) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_EQ(countHostCalls("BannerAdsJni.show()"), 1);
    // The fade into the home screen has begun: the screen is the transition's incoming scene.
    auto* fade = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->getInScene()->getChildByName("HomeScene"), nullptr);
    EXPECT_EQ(countHostCalls("sendScreenEvent(parlor2.0_cover)"), 1);
    EXPECT_EQ(countHostCalls("InterstitialAdsJni.show()"), 0);
    // The two steps bracket the half second: nothing at 0.4 s, one request by 0.55 s.
    step(0.4f);
    EXPECT_EQ(countHostCalls("InterstitialAdsJni.show()"), 0);
    step(0.15f);
    EXPECT_EQ(countHostCalls("InterstitialAdsJni.show()"), 1);

    EXPECT_THAT(AudioEngine::getInstance()->getCurrentMusic(), HasSubstr("home,map,show.mp3"));
    for (const char* name : {"btn_play", "btn_02", "btn_PrivacyPolicy", "Image_2"}) {
        EXPECT_NE(findNode(name), nullptr) << name;
    }
    EXPECT_FALSE(GameData::getInstance()->getFirstHome());
}

TEST_F(HomeSceneTest, PlayButtonPulsesAndTitleBobs)
{
    settleOnHome();
    Node* play = findNode("btn_play");
    Node* title = findNode("Image_2");
    ASSERT_TRUE(play && title);
    std::vector<float> scales, heights;
    // 22 samples 0.1 s apart cover 2.2 s of the looping animations.
    for (int i = 0; i < 22; ++i) {
        step(0.1f);
        scales.push_back(play->getScale());
        heights.push_back(title->getPositionY());
    }
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.05f);
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.95f);
    // The samples can fall beside the turning points, so 12 of the 15 units are enough.
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()),
              12.f) << "the title bobs 15 units down and up";
}

TEST_F(HomeSceneTest, PlayButtonEntersTheStory)
{
    settleOnHome();
    ASSERT_TRUE(tapNode("btn_play"));
    // The change goes through the loading scene.
    stepFrames(1);
    EXPECT_TRUE(SceneController::getInstance()->isChanging());
}

TEST_F(HomeSceneTest, BackKeyAsksToQuitAndNoKeepsTheGame)
{
    settleOnHome();
    backKey();
    ASSERT_EQ(popupCount(), 1);
    auto* text = dynamic_cast<ui::ImageView*>(findNode("text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_THAT(text->getTextureFile(), HasSubstr("popup/text3.png"));

    // A second back key while the question is open opens no second question.
    backKey();
    EXPECT_EQ(popupCount(), 1);

    // Waits out the popup's opening animation, during which a tap on its buttons has no effect.
    // The 0.6 s after the tap covers the closing animation, at whose end the popup is gone.
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_no"));
    step(0.6f);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    ASSERT_NE(home(), nullptr);
    // The guard against a second question must be lifted by the answer; if it stayed set, the back
    // key below would do nothing.
    EXPECT_FALSE(home()->isQuitPopupShown());

    // The back key works again after "no".
    backKey();
    EXPECT_EQ(popupCount(), 1);
}

TEST_F(HomeSceneTest, YesToTheQuitQuestionEndsTheGame)
{
    settleOnHome();
    backKey();
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    // The wait is split to catch both sides of the closing animation: still running 0.3 s after
    // the tap, ended by 0.6 s.
    step(0.3f);
    EXPECT_FALSE(Director::getInstance()->isEnded()) << "the answer waits for the closing animation";
    step(0.3f);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(HomeSceneTest, QuestionAskedDuringTheFadeInDoesNotLeaveTheBackKeyDead)
{
    int frames = 0;
    while (countHostCalls("BannerAdsJni.show()") == 0 && frames++ < 8 * 60) stepFrames(1);
    ASSERT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    // The question is asked while the transition is the running scene and disappears with it,
    // unanswered. No button ever clears the guard in this case, so the home screen must notice
    // that the popup is gone or it would never ask again.
    backKey();
    step(1.f);
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(popupCount(), 0) << "the question went with the fade's scene";
    backKey();
    EXPECT_EQ(popupCount(), 1) << "the next back key asks again";
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_no"));
    step(0.6f);
    backKey();
    EXPECT_EQ(popupCount(), 1);
}

TEST_F(HomeSceneTest, BackKeyRightAfterMoreGamesClosesThePanelWithoutAsking)
{
    settleOnHome();
    ASSERT_NE(home(), nullptr);
    QVTMoreGameButton* more = nullptr;
    // The button is found by its type among the direct children of the UI layer.
    for (Node* child : home()->getUILayer()->getChildren()) {
        if (auto* button = dynamic_cast<QVTMoreGameButton*>(child)) more = button;
    }
    ASSERT_NE(more, nullptr);
    const Rect box = more->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent has to convert its centre to
    // a screen point.
    tap(more->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
    EXPECT_EQ(countHostCalls("MoreGamesJni.show(1"), 1);
    EXPECT_TRUE(GameData::getInstance()->getisClockMoreGame());
    // The first back key is used up by the open panel and asks nothing; only the second one
    // reaches the quit question.
    backKey();
    EXPECT_EQ(popupCount(), 0);
    backKey();
    EXPECT_EQ(popupCount(), 1);
}

TEST_F(HomeSceneTest, RateButtonShowsTheRateUsPromptWhoseRateButtonOpensTheStore)
{
    settleOnHome();
    ASSERT_TRUE(tapNode("btn_02"));
    ASSERT_NE(findNode("popup_rate_us_root"), nullptr);
    // text1 is the picture of the quit question, so its absence shows that the other kind of popup
    // came up.
    EXPECT_EQ(findNode("text1"), nullptr);

    // The opening animation holds the screen: an early tap goes nowhere.
    ASSERT_TRUE(tapNode("btn_rate_us"));
    // tapNode succeeds because the button is there, yet no store call follows and the prompt
    // stays. The same step lets the opening animation finish, so the later tap on this button
    // counts.
    step(0.6f);
    EXPECT_EQ(countHostCalls("SystemFunction.rateUs()"), 0);
    ASSERT_NE(findNode("popup_rate_us_root"), nullptr);

    // The veil keeps the play button below from the player.
    Node* play = findNode("btn_play");
    ASSERT_NE(play, nullptr);
    // Taps the middle of the play button as a screen point. If the touch got through the veil, a
    // scene change would begin and bring up loading_root.
    tap(play->convertToWorldSpace(play->getContentSize() / 2.f));
    EXPECT_EQ(findNode("loading_root"), nullptr);

    ASSERT_TRUE(tapNode("btn_rate_us"));
    step(0.6f);
    EXPECT_EQ(countHostCalls("SystemFunction.rateUs()"), 1);
    EXPECT_EQ(findNode("popup_rate_us_root"), nullptr);
}

TEST_F(HomeSceneTest, BackKeyOverTheRateUsPromptAsksToQuitOnTopOfIt)
{
    settleOnHome();
    ASSERT_TRUE(tapNode("btn_02"));
    // The prompt does not take the key, and only the quit question is guarded.
    backKey();
    // The rate-us prompt and the quit question are both up. A further back key must leave the
    // count at 2, since the question guards itself.
    EXPECT_EQ(popupCount(), 2);
    ASSERT_NE(findNode("popup_root"), nullptr);
    ASSERT_NE(home(), nullptr);
    EXPECT_TRUE(home()->isQuitPopupShown());
    backKey();
    EXPECT_EQ(popupCount(), 2) << "one quit question at a time";

    step(0.7f);
    ASSERT_TRUE(tapNode("btn_no"));
    // Closing the question must remove only the top popup: the prompt stays and can still be
    // answered with "not now", which opens no store.
    step(0.6f);
    EXPECT_EQ(findNode("popup_root"), nullptr);
    EXPECT_FALSE(home()->isQuitPopupShown());
    ASSERT_NE(findNode("popup_rate_us_root"), nullptr) << "the prompt beneath is still up";
    ASSERT_TRUE(tapNode("btn_not_now"));
    step(0.6f);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(countHostCalls("SystemFunction.rateUs()"), 0);
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

TEST_F(HomeSceneTest, PrivacyButtonOpensTheConfiguredPage)
{
    settleOnHome();
    ASSERT_TRUE(tapNode("btn_PrivacyPolicy"));
    EXPECT_TRUE(logContains("no privacy page address is set"));

    HomeScene::setPrivacyPageURL("https://example.org/privacy.html");
    // Empties the log so that the address found next can only come from the second tap.
    clearLog();
    ASSERT_TRUE(tapNode("btn_PrivacyPolicy"));
    EXPECT_TRUE(logContains("openURL https://example.org/privacy.html"));
}

TEST_F(HomeSceneTest, LeavingTheHomeScreenStopsItsMusic)
{
    settleOnHome();
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The new scene is empty and starts no music of its own, so silence afterwards means the home
    // screen stopped its track on leaving.
    Director::getInstance()->replaceScene(Scene::create());
    // The scene change needs frames to take effect, so the music is checked only after a short
    // step.
    step(0.1f);
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

} // namespace
