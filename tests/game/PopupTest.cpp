// The popups as the player answers them: the question and the rate-us prompt over their veil,
// the answers after the closing animation, a second popup over the first; the old text dialog
// and the sliding colour layer.
#include "commonlayer/Dialog.h"
#include "commonlayer/PopLayer.h"
#include "commonlayer/PopupLayer.h"
#include "manage/GameData.h"

#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test starts with a running scene whose one child is the button below, so later child counts
// are easy to reason about. `_belowTaps` and `_answers` record what got past the popup and what
// came out of it.
class PopupTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        _scene = Scene::create();
        // A button of the screen below, where the veil covers it but no popup button is.
        _below = ui::Button::create("studio/studio_ui/popup/btn_yes.png");
        _below->setName("below");
        _below->setPosition(Vec2(320.f, 880.f));
        // ENDED alone is counted, so one full tap adds one, although the listener is also called
        // for the earlier touch events.
        _below->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) ++_belowTaps;
        });
        _scene->addChild(_below);
        // `popShow` takes no parent and its popup lands on the running scene, so this scene has to
        // be running before a test asks anything.
        Director::getInstance()->runWithScene(_scene);
        stepFrames(1);
    }

    // Both callbacks append to `_answers`, so a test sees which answer ran as well as how often
    // and in what order.
    PopupLayer* ask(int type)
    {
        return PopupLayer::popShow(type, [this] { _answers.push_back("yes"); }, [this] { _answers.push_back("no"); });
    }

    // Popups of either layout on the scene.
    int popupCount() const
    {
        int count = 0;
        // The comparison adds 0 or 1. Only direct children are looked at, which is where `popShow`
        // puts its popups.
        for (Node* child : _scene->getChildren()) count += dynamic_cast<PopupLayer*>(child) != nullptr;
        return count;
    }

    Scene* _scene = nullptr;
    ui::Button* _below = nullptr;
    int _belowTaps = 0;
    std::vector<std::string> _answers;
};

TEST_F(PopupTest, EachAnswerRunsOnceAfterTheClosingAnimation)
{
    struct Case {
        const char* button;
        const char* answer;
    };
    // Both cases share one scene, so the answers are cleared here, and the first popup must be
    // gone before the second is asked because the buttons are found by name.
    for (const Case& c : {Case{"btn_yes", "yes"}, Case{"btn_no", "no"}}) {
        SCOPED_TRACE(c.button);
        _answers.clear();
        ASSERT_NE(ask(PopupLayer::kTypeHome), nullptr);
        // 0.7 s is just past the 0.6 s opening, during which a tap would be lost.
        step(0.7f);
        ASSERT_TRUE(tapNode(c.button));
        // A second tap during "out" does not answer again.
        ASSERT_TRUE(tapNode(c.button));
        // The closing animation ends between 0.4 s and 0.6 s after the tap. This step stops short
        // of its end and the 0.2 s step below passes it.
        step(0.4f);
        EXPECT_TRUE(_answers.empty()) << "the answer waits for \"out\"";
        ASSERT_NE(findNode("popup_root"), nullptr);
        step(0.2f);
        EXPECT_THAT(_answers, ElementsAre(c.answer));
        EXPECT_EQ(findNode("popup_root"), nullptr);
        // A late answer from the second tap would turn up within this extra second.
        step(1.f);
        EXPECT_EQ(_answers.size(), 1u);
    }
}

TEST_F(PopupTest, EmptyAnswersAreHarmless)
{
    // Null callbacks are allowed: the popup still closes and leaves the scene, there is just
    // nobody to tell.
    ASSERT_NE(PopupLayer::popShow(PopupLayer::kTypeMap, nullptr, nullptr), nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    step(0.6f);
    EXPECT_EQ(findNode("popup_root"), nullptr);
}

TEST_F(PopupTest, NothingBelowOrDuringTheOpeningReacts)
{
    ASSERT_NE(ask(PopupLayer::kTypeQuit), nullptr);
    // The first 0.6 s hold the screen: even the popup's own buttons wait.
    ASSERT_TRUE(tapNode("btn_yes"));
    // The early tap is dropped and not kept for later: once the opening is over there is still no
    // answer.
    step(0.7f);
    EXPECT_TRUE(_answers.empty());
    // The veil takes touches on it and those meant for the screen below.
    tap(Vec2(320.f, 880.f));
    // The first tap hits the veil right over the button below, this one hits it in a corner away
    // from everything.
    tap(Vec2(30.f, 30.f));
    step(0.6f);
    EXPECT_EQ(_belowTaps, 0);
    EXPECT_TRUE(_answers.empty());
    ASSERT_NE(findNode("popup_root"), nullptr);

    ASSERT_TRUE(tapNode("btn_no"));
    step(0.6f);
    tap(Vec2(320.f, 880.f));
    // The count is 1 and not 2, so the tap made under the veil was swallowed for good and not
    // delivered late.
    EXPECT_EQ(_belowTaps, 1) << "the screen reacts again once the popup is gone";
}

TEST_F(PopupTest, QuestionShowsTheImageOfItsType)
{
    struct Case {
        int type;
        const char* image;
    };
    for (const Case& c : {Case{2, "popup/text2.png"}, Case{3, "popup/text3.png"}, Case{4, "popup/text4.png"}}) {
        // The popup is created without being shown, so its image can be read with no animation to
        // wait for and nothing piles up on the scene.
        PopupLayer* popup = PopupLayer::create(c.type);
        ASSERT_NE(popup, nullptr);
        auto* text = popup->findViewByName<ui::ImageView*>(popup->getRootNode(), "text1");
        ASSERT_NE(text, nullptr);
        EXPECT_THAT(text->getTextureFile(), HasSubstr(c.image));
    }
}

TEST_F(PopupTest, TypeWithoutAnImageStillAsksWithItsButtons)
{
    ASSERT_NE(ask(7), nullptr);
    // The missing picture leaves a log line, but it must not make `popShow` fail, or the player
    // would get no question at all.
    EXPECT_TRUE(logContains("text7.png"));
    EXPECT_NE(findNode("btn_yes"), nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    step(0.6f);
    EXPECT_THAT(_answers, ElementsAre("yes"));
}

TEST_F(PopupTest, SecondPopupShowsOverTheFirstAndEachKeepsItsAnswers)
{
    ASSERT_NE(ask(PopupLayer::kTypeHome), nullptr);
    // Asked in the same frame as the first. Both popups have buttons of the same names, so the
    // distinct "quit" strings are what tell whose answer ran.
    PopupLayer* second = PopupLayer::popShow(
        PopupLayer::kTypeQuit, [this] { _answers.push_back("quit yes"); }, [this] { _answers.push_back("quit no"); });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), _scene);
    EXPECT_EQ(popupCount(), 2);

    // The newer question lies on top: a tap on "no" answers it, not the one beneath.
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_no"));
    step(0.6f);
    EXPECT_THAT(_answers, ElementsAre("quit no"));
    ASSERT_EQ(popupCount(), 1);
    auto* text = dynamic_cast<ui::ImageView*>(findNode("text1"));
    ASSERT_NE(text, nullptr);
    // With one popup left, the lookup by name can find only its image. text4 belongs to
    // `kTypeHome`, while `kTypeQuit` shows text3.
    EXPECT_THAT(text->getTextureFile(), HasSubstr("popup/text4.png")) << "the go-home question is left";

    ASSERT_TRUE(tapNode("btn_yes"));
    step(0.6f);
    EXPECT_THAT(_answers, ElementsAre("quit no", "yes"));
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(PopupTest, PopupAskedWhileAnotherClosesIsShown)
{
    ASSERT_NE(ask(PopupLayer::kTypeMap), nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_no"));
    step(0.2f); // the first one is playing "out"
    // The prompt records into its own list, so its answers cannot be mixed up with those of the
    // popup that is closing.
    std::vector<std::string> rated;
    PopupLayer* prompt = PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [&rated] { rated.push_back("rate"); },
                                                   [&rated] { rated.push_back("later"); }, nullptr);
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(findNode("popup_rate_us_root"), nullptr);

    // 0.2 s + 0.4 s makes 0.6 s since the tap, enough for the first popup to finish. The prompt is
    // then 0.4 s old and still opening.
    step(0.4f);
    EXPECT_THAT(_answers, ElementsAre("no"));
    EXPECT_EQ(findNode("popup_root"), nullptr) << "the first one has gone";
    ASSERT_NE(findNode("popup_rate_us_root"), nullptr) << "the prompt stays";
    // 0.4 s + 0.3 s takes the prompt past its 0.6 s opening, so the next tap counts.
    step(0.3f);
    ASSERT_TRUE(tapNode("btn_not_now"));
    step(0.6f);
    EXPECT_THAT(rated, ElementsAre("later"));
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(PopupTest, AnAnswerMayAskTheNextQuestion)
{
    PopupLayer::popShow(PopupLayer::kTypeHome, [this] { ask(PopupLayer::kTypeQuit); }, nullptr);
    step(0.7f);
    ASSERT_TRUE(tapNode("btn_yes"));
    step(0.6f);
    // The asking popup has gone and the one made inside its callback stays: removing the first
    // must not take the new one along.
    ASSERT_EQ(popupCount(), 1);
    auto* text = dynamic_cast<ui::ImageView*>(findNode("text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_THAT(text->getTextureFile(), HasSubstr("popup/text3.png"));
}

TEST_F(PopupTest, BackKeyIsNotTakenByThePopup)
{
    PopupLayer* popup = ask(PopupLayer::kTypeHome);
    ASSERT_NE(popup, nullptr);
    // False hands the key on, so whatever screen lies below the popup gets to decide.
    EXPECT_FALSE(popup->onBackKeyDown());
}

// Keeps the calls in order, so a check for one answer also shows that the other was not given.
struct RecordingCallback : DialogCallback {
    std::vector<std::string> calls;
    void confirm(Dialog*) override { calls.push_back("confirm"); }
    void cancel(Dialog*) override { calls.push_back("cancel"); }
};

TEST_F(PopupTest, DialogIsOneAtATimeAndAnswersAfterItsOutAnimation)
{
    RecordingCallback callback;
    Dialog* dialog = Dialog::showDialog(_scene, &callback, kDialogExit, "");
    ASSERT_NE(dialog, nullptr);
    // While a dialog is up, a second request returns that dialog unchanged, so the text checked
    // below is still the exit question and not the map one.
    EXPECT_EQ(Dialog::showDialog(_scene, &callback, kDialogMap, ""), dialog);
    auto* text = dynamic_cast<ui::Text*>(findNode("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Are you sure you want to exit this game?");

    step(0.5f);
    ASSERT_TRUE(tapNode("btn_no"));
    EXPECT_TRUE(callback.calls.empty());
    step(0.5f);
    EXPECT_THAT(callback.calls, ElementsAre("cancel"));
    EXPECT_EQ(Dialog::getShownDialog(), nullptr);
    EXPECT_EQ(findNode("dialog_root"), nullptr);
}

TEST_F(PopupTest, DialogShowsACustomTextAndLeavesWithItsParent)
{
    // A parent of its own lets the dialog be removed from outside while the scene goes on running.
    Node* parent = Node::create();
    _scene->addChild(parent);
    RecordingCallback callback;
    ASSERT_NE(Dialog::showDialog(parent, &callback, kDialogCustom, "Keep the dress?"), nullptr);
    auto* text = dynamic_cast<ui::Text*>(findNode("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Keep the dress?");
    // The dialog leaves without being answered, so the remembered shown dialog has to be cleared
    // by its removal and not only by its closing animation.
    parent->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(Dialog::getShownDialog(), nullptr) << "a dialog gone with its parent is not handed out again";
    EXPECT_NE(Dialog::showDialog(_scene, &callback, kDialogGoBack, ""), nullptr);
}

TEST_F(PopupTest, PopLayerSlidesInOnceUntilItHasSlidOut)
{
    PopLayer* layer = PopLayer::create(Color4B(0, 0, 0, 100));
    ASSERT_NE(layer, nullptr);
    int touches = 0;
    layer->setTouchCallback([&touches](PopLayer*) { ++touches; });
    _scene->addChild(layer, 10);
    layer->showWithMove(0.2f);
    // Each 0.3 s step outlasts the 0.2 s animation, so the layer is at rest when its position is
    // read.
    step(0.3f);
    const Vec2 shown = layer->getPosition();
    EXPECT_NEAR(shown.y, layer->getContentSize().height, 1.f);
    layer->showWithMove(0.2f);
    step(0.3f);
    // Until it has slid out, the layer counts as shown. A second slide would otherwise move it
    // away from its resting place.
    EXPECT_EQ(layer->getPosition(), shown) << "a second slide-in is ignored";

    tap(Vec2(320.f, 880.f));
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(_belowTaps, 0) << "the layer swallows the touch";

    // Hiding takes the layer off its parent, which would free it. The extra reference keeps it
    // alive for the two checks and is given back at the end.
    layer->retain();
    layer->HideWithMove(0.2f);
    step(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(layer->canShow());
    layer->release();
}

TEST_F(PopupTest, PopLayerScalesInAndOut)
{
    PopLayer* layer = PopLayer::create(Color4B(0, 0, 0, 100));
    ASSERT_NE(layer, nullptr);
    _scene->addChild(layer, 10);
    layer->showWithScale(0.2f);
    // The scale is zero at once, before any frame runs, so the layer never flashes at full size.
    EXPECT_EQ(layer->getScale(), 0.f);
    step(0.3f);
    EXPECT_NEAR(layer->getScale(), 1.f, 0.001f);
    layer->HideWithScale(0.2f);
    step(0.3f);
    // The hidden layer has removed itself.
    EXPECT_EQ(_scene->getChildrenCount(), 1u) << "only the screen's button is left";
}

} // namespace
