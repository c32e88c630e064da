// The button bar over a screen: home and map behind their questions, the rate-us prompt, the
// sound switch, the settings fold and its "in"/"out", the map button's visibility, the
// more-games button and the back key passing through.
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "hostbridge/QVTMoreGameButton.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "util/QKAudioUtil.h"
#include "util/WBLayer.h"

#include "support/TestApp.h"

#include "host/jvm/HostControl.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Compares the whole path, so the same file name in another folder does not count.
bool effectPlaying(const std::string& path)
{
    for (const PlayingEffect& effect : AudioEngine::getInstance()->getRecord().effects) {
        if (effect.path == path) return true;
    }
    return false;
}

// Counts the records that contain the text anywhere, so a call can be given without its last
// arguments, as in "MoreGamesJni.show(2".
int hostCalls(const std::string& call)
{
    const std::vector<std::string> records = host::records();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&call](const std::string& r) { return r.find(call) != std::string::npos; }));
}

class ButtonBarTest : public AppFixture {
protected:
    // The rate-us and more-games tests count calls in the host's records, and the more-games
    // pictures come from the host, so it has to run.
    bool withHost() const override { return true; }

    void SetUp() override
    {
        AppFixture::SetUp();
        // A more-games download of an earlier test wrote into that test's folder, now gone.
        host::forgetMoreGames();
        // The store is fresh for every test; the sound switches follow it.
        QKAudioUtil::getInstance()->loadAudioConfig();
        // Comes after the audio settings are loaded, because the bar's music box shows the switch
        // as it stands when the bar is built.
        makeScreen();
    }

    // Builds a screen with its own bar. SetUp() calls it once, and a test may call it again to
    // stand for a new run; _screen and _bar then point at the new screen.
    void makeScreen()
    {
        Scene* scene = Scene::create();
        _screen = WBLayer::create();
        // Returning true marks the key as handled; the counter shows how many back keys got as far
        // as the screen.
        _screen->setBackFunc([this] {
            ++_screenBackKeys;
            return true;
        });
        scene->addChild(_screen);
        _bar = UIButtonLayer::create("studio/btn.csb", false);
        ASSERT_NE(_bar, nullptr);
        _screen->addToUILayer(_bar, 10);
        // runWithScene() is for the first scene only; a second call of makeScreen() finds one
        // running and has to replace it.
        if (Director::getInstance()->getRunningScene()) {
            Director::getInstance()->replaceScene(scene);
        } else {
            Director::getInstance()->runWithScene(scene);
        }
        stepFrames(2);
    }

    ui::CheckBox* checkBox(const char* name) const { return dynamic_cast<ui::CheckBox*>(findNode(name)); }

    // Opens the settings fold and waits for its "in".
    void unfold()
    {
        ASSERT_TRUE(tapNode("btn_unfold"));
        step(0.3f);
        ASSERT_TRUE(_bar->isSettingOpen());
    }

    // Gives "" when text1 is missing or is no image view, so a wrong popup fails the comparison
    // instead of crashing the test.
    std::string questionImage() const
    {
        auto* text = dynamic_cast<ui::ImageView*>(findNode("text1"));
        return text ? text->getTextureFile() : "";
    }

    WBLayer* _screen = nullptr;
    UIButtonLayer* _bar = nullptr;
    int _screenBackKeys = 0;
};

// The rated flag lives for the whole run (every test starts a new one).
TEST_F(ButtonBarTest, RateUsPromptUnderAParentAndItsTwoAnswers)
{
    GameData* data = GameData::getInstance();
    // The prompt is due on the fourth entry: after three the answer is still no, and one more
    // turns it to yes.
    for (int i = 0; i < 3; ++i) data->setInModeule();
    EXPECT_FALSE(data->isShouldRateUs()) << "three makeover-screen entries are not yet enough";
    data->setInModeule();
    ASSERT_TRUE(data->isShouldRateUs()) << "a new run has not rated: the fourth entry asks";
    std::vector<std::string> answers;

    Node* parent = _screen->getUILayer();
    PopupLayer* prompt = PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [&answers] { answers.push_back("rate"); },
                                                   [&answers] { answers.push_back("later"); }, parent);
    ASSERT_NE(prompt, nullptr);
    // With a parent given, the popup hangs under that node at the fixed parent z-order.
    EXPECT_EQ(prompt->getParent(), parent);
    EXPECT_EQ(prompt->getLocalZOrder(), PopupLayer::kParentZOrder);
    EXPECT_EQ(findNode("text1"), nullptr);
    // Lets the popup's opening finish before its button is tapped. The 0.6 s after the tap cover
    // its closing, since the answer is called only then.
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_not_now"));
    step(0.6f);
    EXPECT_THAT(answers, ElementsAre("later"));
    // Four more entries are enough again after "not now", so that answer starts a new round of
    // counting rather than ending the prompts.
    for (int i = 0; i < 4; ++i) data->setInModeule();
    EXPECT_TRUE(data->isShouldRateUs()) << "\"not now\" lets the prompt come again";

    // Neither a "later" callback nor a parent is given: the popup must still be created and land
    // where findNode() can reach it.
    ASSERT_NE(PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [&answers] { answers.push_back("rate"); }, nullptr,
                                        nullptr),
              nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_rate_us"));
    step(0.6f);
    EXPECT_THAT(answers, ElementsAre("later", "rate"));
    // The same four entries that brought the prompt back after "not now" have no effect once the
    // player has rated.
    for (int i = 0; i < 4; ++i) data->setInModeule();
    EXPECT_FALSE(data->isShouldRateUs()) << "rated: no more prompts this run";
}

TEST_F(ButtonBarTest, HomeAndMapButtonsAskFirstAndNoLeavesTheScreen)
{
    struct Case {
        const char* button;
        const char* image;
    };
    // Both buttons run on the same screen, so the second case also shows that the first "no" left
    // the bar usable.
    for (const Case& c : {Case{"btn_home", "popup/text4.png"}, Case{"btn_map", "popup/text2.png"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tapNode(c.button));
        EXPECT_TRUE(effectPlaying("sounds/ui/button_common1.mp3"));
        ASSERT_NE(findNode("popup_root"), nullptr);
        EXPECT_THAT(questionImage(), HasSubstr(c.image));
        // The question picture is checked at once, but the answer button is tapped only after the
        // opening animation.
        step(0.7f);
        ASSERT_TRUE(tapNode("btn_no"));
        step(0.6f);
        EXPECT_EQ(findNode("popup_root"), nullptr);
        EXPECT_FALSE(SceneController::getInstance()->isChanging());
        // The blip belongs to "yes" alone, so its absence shows that "no" did not run the confirm
        // path.
        EXPECT_FALSE(effectPlaying("sounds/ui/Notification_blip.mp3"));
        EXPECT_NE(findNode("btn_home"), nullptr) << "the screen stays";
    }
}

TEST_F(ButtonBarTest, YesToTheHomeQuestionBlipsAndStartsTheChangeToHome)
{
    ASSERT_TRUE(tapNode("btn_home"));
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    // Half of the closing time: the popup is still on its way out, so neither the blip nor the
    // scene change may have begun. At 0.6 s in all the answer has been called.
    step(0.3f);
    EXPECT_FALSE(effectPlaying("sounds/ui/Notification_blip.mp3")) << "the answer waits for \"out\"";
    step(0.3f);
    EXPECT_TRUE(effectPlaying("sounds/ui/Notification_blip.mp3"));
    // The blip comes with the answer, while the scene change is checked one frame later.
    stepFrames(1);
    EXPECT_TRUE(SceneController::getInstance()->isChanging()) << "the change goes through the loading scene";
    // Long enough for the loading scene to run and hand over to home, where btn_play exists.
    step(3.f);
    EXPECT_NE(findNode("btn_play"), nullptr) << "the home screen came";
}

TEST_F(ButtonBarTest, YesToTheMapQuestionAsksForTheMap)
{
    ASSERT_TRUE(tapNode("btn_map"));
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    step(0.6f);
    EXPECT_TRUE(effectPlaying("sounds/ui/Notification_blip.mp3"));
    // Only the start of the change is checked here; the test ends before the map would appear.
    stepFrames(1);
    EXPECT_TRUE(SceneController::getInstance()->isChanging());
}

TEST_F(ButtonBarTest, RateButtonOpensTheRateUsPromptAndItsRateButtonTheStore)
{
    unfold();
    ASSERT_TRUE(tapNode("btn_rate"));
    ASSERT_NE(findNode("popup_rate_us_root"), nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_rate_us"));
    step(0.6f);
    // Exactly one call: a single tap must not reach the store twice. The popup must also be gone,
    // although the answer leads out of the app.
    EXPECT_EQ(hostCalls("SystemFunction.rateUs()"), 1);
    EXPECT_EQ(findNode("popup_rate_us_root"), nullptr);
}

TEST_F(ButtonBarTest, MusicSwitchFlipsTheStoredSwitchesAndShowsThemAfterARestart)
{
    ui::CheckBox* music = checkBox("btn_music");
    ASSERT_NE(music, nullptr);
    // The box is inverted: selected means sound off, so an unselected box goes with AllAudio being
    // true.
    EXPECT_FALSE(music->isSelected()) << "sound is on: not selected";
    unfold();
    ASSERT_TRUE(tapNode("btn_music"));
    EXPECT_TRUE(music->isSelected());
    // The default is true, so false can only come from a value the tap has stored.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("AllAudio", true));
    EXPECT_FALSE(QKAudioUtil::getInstance()->getAudioState());

    // A new run reads the stored switch: the box shows selected (sound off).
    UserDefault::getInstance()->flush();
    // Drops the values in memory and reads the file again; the flush before it makes sure the
    // tapped switch is in that file.
    UserDefault::reloadFromDisk();
    QKAudioUtil::getInstance()->loadAudioConfig();
    makeScreen();
    // The box is looked up again because music points at the box of the replaced screen.
    ASSERT_NE(checkBox("btn_music"), nullptr);
    EXPECT_TRUE(checkBox("btn_music")->isSelected());

    unfold();
    ASSERT_TRUE(tapNode("btn_music"));
    // Here the default is false, so true proves that the second tap stored the switch as on.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("AllAudio", false));
    EXPECT_TRUE(QKAudioUtil::getInstance()->getAudioState());
    // With the sound back on, the switch's own click sound (its "_Audio" component) plays.
    EXPECT_TRUE(effectPlaying("sounds/ui/button_common.mp3"));
}

TEST_F(ButtonBarTest, SettingsFoldOpensAndClosesWithItsTimelinesAndSounds)
{
    Node* panel = findNode("setting_panel");
    ASSERT_NE(panel, nullptr);
    // Accepts either way of being folded: hidden, or visible but squeezed flat to a scale of
    // almost 0.
    EXPECT_FALSE(panel->isVisible() && panel->getScaleY() > 0.01f) << "folded at first";

    ASSERT_TRUE(tapNode("btn_unfold"));
    EXPECT_TRUE(effectPlaying("sounds/ui/button_setting_in.mp3"));
    // isSettingOpen() changes at the tap, before the timeline has run; the panel itself is checked
    // only after 0.3 s.
    EXPECT_TRUE(_bar->isSettingOpen());
    step(0.3f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_NEAR(panel->getScaleY(), 1.f, 0.01f);

    ASSERT_TRUE(tapNode("btn_unfold"));
    EXPECT_TRUE(effectPlaying("sounds/ui/button_setting_out.mp3"));
    // Closing works in the same order: the state is already closed while the panel is still
    // folding, and it is hidden only at the end.
    EXPECT_FALSE(_bar->isSettingOpen());
    step(0.3f);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ButtonBarTest, CloseSettingFoldsAnOpenPanelAndUnselectsTheBox)
{
    unfold();
    _bar->closeSetting();
    EXPECT_FALSE(_bar->isSettingOpen());
    // The box must follow the state when code closes the panel, because no tap has changed it.
    EXPECT_FALSE(checkBox("btn_unfold")->isSelected());
    step(0.3f);
    EXPECT_FALSE(findNode("setting_panel")->isVisible());
    // The next tap opens it again rather than "closing" a closed panel.
    ASSERT_TRUE(tapNode("btn_unfold"));
    EXPECT_TRUE(_bar->isSettingOpen());
}

TEST_F(ButtonBarTest, EnterActionShowsTheFoldThenFoldsItASecondLater)
{
    Node* panel = findNode("setting_panel");
    _bar->playEnterAction();
    // The steps read the panel at 0.5 s, shown, and at 1.3 s, after the fold at one second has had
    // time to finish.
    step(0.5f);
    EXPECT_TRUE(panel->isVisible());
    step(0.8f);
    EXPECT_FALSE(panel->isVisible());

    // Twice in a row: "in" restarts and the fold still closes a second after the last call.
    _bar->playEnterAction();
    step(0.5f);
    _bar->playEnterAction();
    // Now 1.1 s after the first call but only 0.6 s after the second. A timer left over from the
    // first call would already be folding the panel.
    step(0.6f);
    EXPECT_TRUE(panel->isVisible()) << "the first call's \"out\" was followed by a new \"in\"";
    // Brings the second call to 1.4 s, past its own fold.
    step(0.8f);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ButtonBarTest, EnterActionLeavesAPanelThePlayerOpenedMeanwhile)
{
    _bar->playEnterAction();
    step(0.4f);
    // The tap comes at 0.4 s, while the automatic fold is still pending. At 1.4 s that fold is
    // overdue, and it must have left the player's open panel and the selected box alone.
    ASSERT_TRUE(tapNode("btn_unfold"));
    step(1.f);
    EXPECT_TRUE(_bar->isSettingOpen());
    EXPECT_TRUE(findNode("setting_panel")->isVisible());
    EXPECT_TRUE(checkBox("btn_unfold")->isSelected());
}

TEST_F(ButtonBarTest, MapButtonCanBeHiddenAndThenDoesNothing)
{
    Node* map = findNode("btn_map");
    ASSERT_NE(map, nullptr);
    // The button's centre in world coordinates, taken once so that the hidden and the shown button
    // are tapped at the same point.
    const Vec2 where = map->convertToWorldSpace(map->getContentSize() / 2.f);
    _bar->setMapBtnVisable(false);
    EXPECT_FALSE(map->isVisible());
    tap(where);
    // A hidden button must not take touches either, so no question opens; the second tap shows
    // that the point itself was right.
    EXPECT_EQ(findNode("popup_root"), nullptr);
    _bar->setMapBtnVisable(true);
    tap(where);
    EXPECT_NE(findNode("popup_root"), nullptr);
}

TEST_F(ButtonBarTest, MoreGamesButtonSitsInsideItsSlotAndOpensThePanel)
{
    QVTMoreGameButton* more = _bar->getMoreGameButton();
    ASSERT_NE(more, nullptr);
    Node* slot = findNode("btn_more");
    ASSERT_EQ(more->getParent(), slot);
    // Centred in the slot but 2 units lower: a slot of 90 by 90 would put it at (45, 43).
    EXPECT_EQ(more->getPosition(), Vec2(slot->getContentSize().width / 2.f, slot->getContentSize().height / 2.f - 2.f));

    // The host hands over the button's pictures a moment after start.
    step(2.f);
    EXPECT_TRUE(more->isVisible());
    unfold();
    ASSERT_TRUE(tapNode("btn_more"));
    // The open bracket and the 2 fix the first argument; whatever follows it is left open.
    EXPECT_EQ(hostCalls("MoreGamesJni.show(2"), 1);
    EXPECT_TRUE(effectPlaying("sounds/ui/button_common.mp3"));
    EXPECT_EQ(findNode("popup_root"), nullptr);
}

TEST_F(ButtonBarTest, BackKeyPassesThroughTheBarToTheScreen)
{
    // False means not handled, which lets the key travel on to the screen's back function.
    EXPECT_FALSE(_bar->onBackKeyDown());
    backKey();
    EXPECT_EQ(_screenBackKeys, 1);
    // Also with a question up: neither the bar nor the popup takes the key.
    ASSERT_TRUE(tapNode("btn_home"));
    backKey();
    // The count goes from 1 to 2 with the question open, so the screen got this key as well.
    EXPECT_EQ(_screenBackKeys, 2);
}

} // namespace
