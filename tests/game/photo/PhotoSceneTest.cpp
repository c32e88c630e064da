// The date photo as a player meets it: the heroine shows the face and clothes the earlier
// screens left, the opening's two narrations before the controls come in, dragging either
// figure, the six particle boxes, the background pick and the entry rules.
#include "game/photo/PhotoFixture.h"

#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "manage/SceneController.h"
#include "util/UtilSet.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include "host/jvm/HostControl.h"

using namespace engine;

namespace {

// Enters the real photo screen through the scene flow, plays it with simulated touches and stepped
// time, and judges the result from screen pixels, node state, log lines and the audio record. What
// the heroine wears is left in GameData before entering. Tests about the opening, the entry popup
// or the back key use enterPhoto, which returns once the screen has settled; tests that need the
// controls use enterPhotoPastOpening, which steps a further 14 s. The interstitial test does its
// own waiting, because its clock starts earlier than either helper returns.
class PhotoSceneTest : public PhotoFixture {};

// Where the heroine (standing at (200, 540)) shows her painted face and her clothes.
const Vec2 kFacePoint(200.f, 815.f);
// Also read in the jacket and pants case, where the dress colour must be absent.
const Vec2 kDressPoint(200.f, 430.f);
const Vec2 kJacketPoint(200.f, 700.f);
const Vec2 kPantsPoint(200.f, 400.f);

TEST_F(PhotoSceneTest, TheHeroineWearsThePaintedFaceAndTheClothesChosenEarlier)
{
    struct Case {
        bool dress;
        bool face;
    };
    // Face and clothes vary separately: both kinds of clothes are tried with a face, and the dress
    // is tried again without one. Each round enters a new photo screen, and the trace names the
    // combination that failed.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.dress ? "dress" : "jacket and pants") + (c.face ? ", painted face" : ", no face"));
        if (c.face) leavePaintedFace();
        else GameData::getInstance()->setMakeUpSprite(nullptr);
        // Clothes and face are both in place before the screen is entered, as they would be after
        // the earlier screens.
        leaveClothes(c.dress);
        PhotoScene* photo = enterPhotoPastOpening();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->getModel()->getName(), "model");
        EXPECT_EQ(photo->getModel()->getPosition(), Vec2(200.f, 540.f));
        stepFrames(1);
        // Comparing with c.face tests both directions: the green must show when a face was left
        // and must be absent when the sprite is null. The comparison allows 12 per colour channel.
        EXPECT_EQ(near(readDesignPixel(kFacePoint), kFace), c.face) << "the face slot";
        if (c.dress) {
            EXPECT_TRUE(near(readDesignPixel(kDressPoint), kDress));
        } else {
            EXPECT_TRUE(near(readDesignPixel(kJacketPoint), kJacket));
            EXPECT_TRUE(near(readDesignPixel(kPantsPoint), kPants));
            EXPECT_FALSE(near(readDesignPixel(kDressPoint), kDress)) << "no dress over the jacket and pants";
        }
        // The date stands beside her.
        ASSERT_NE(photo->getMan(), nullptr);
        // Works out to about (476.67, 525). The sum is written out rather than rounded because the
        // comparison of positions is exact.
        EXPECT_EQ(photo->getMan()->getPosition(), Vec2(640.f * 2.f / 3.f + 50.f, 480.f + 45.f));
        EXPECT_TRUE(photo->getMan()->isVisible());
        GameData::getInstance()->initAllDatas();
    }
}

TEST_F(PhotoSceneTest, TwoNarrationsPlayBeforeTheControlsSlideInAndTheMapButtonShows)
{
    // Entered without skipping the opening, since the opening itself is under test here.
    PhotoScene* photo = enterPhoto();
    ASSERT_NE(photo, nullptr);
    // The cast also yields null when a node of that name is not an image view, so the next
    // assertion covers both a missing node and a wrong kind.
    auto* text = dynamic_cast<ui::ImageView*>(findNode("text4"));
    ASSERT_NE(text, nullptr);
    Node* controls = photo->getRootNode();
    Node* mapButton = findNode("btn_map");
    ASSERT_NE(mapButton, nullptr);
    EXPECT_FALSE(controls->isVisible());
    EXPECT_FALSE(mapButton->isVisible());
    EXPECT_TRUE(effectStarted("sounds/guide/show guide.mp3"));

    // Times add up from the moment enterPhoto returns: the checks fall at 1, 7, 12 and 14 s, and
    // the last equals kOpeningSeconds, which the other tests rely on.
    step(1.f);
    // The picture's tag tells which narration is on show: 5 for the first, 6 for the second.
    EXPECT_EQ(text->getTag(), 5);
    EXPECT_TRUE(findNode("story_bg")->isVisible());
    step(6.f);
    EXPECT_EQ(text->getTag(), 6) << "the second narration 6 s after the first";
    EXPECT_FALSE(controls->isVisible());
    step(5.f);
    EXPECT_TRUE(controls->isVisible()) << "the controls come in 12 s after entering";
    EXPECT_FALSE(mapButton->isVisible()) << "not before they are in";
    step(2.f);
    // An exact zero means the slide has finished, not merely come close.
    EXPECT_EQ(controls->getPosition(), Vec2::ZERO) << "back in place";
    EXPECT_TRUE(mapButton->isVisible());
    EXPECT_TRUE(photo->isTogglePanelOpen());
    // No narration voice plays here.
    const AudioRecord record = AudioEngine::getInstance()->getRecord();
    // The folder is looked for anywhere in the path, so a match is found even behind a longer
    // prefix.
    for (const PlayingEffect& effect : record.effects) EXPECT_EQ(effect.path.find("sounds/story/"), std::string::npos);
}

TEST_F(PhotoSceneTest, ADragMovesTheFigureItStartsOnAndATouchElsewhereMovesNothing)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    Node* heroine = photo->getModel();
    Node* man = photo->getMan();
    // Copies taken before any drag; the later expectations are offsets from these starting places.
    const Vec2 heroineAt = heroine->getPosition(), manAt = man->getPosition();

    // The finger goes 40 right and 30 down. The figure must move by that same difference and not
    // jump to the finger, although the touch starts 60 above her position.
    drag(Vec2(200.f, 600.f), Vec2(240.f, 570.f), 4);
    EXPECT_EQ(heroine->getPosition(), heroineAt + Vec2(40.f, -30.f));
    EXPECT_EQ(man->getPosition(), manAt);
    // The figure dragged last is in front; after the man's drag below, the order must be the other
    // way round.
    EXPECT_GT(heroine->getLocalZOrder(), man->getLocalZOrder());

    // The man's grab box is the upper part of his picture.
    drag(Vec2(480.f, 700.f), Vec2(430.f, 720.f), 5);
    EXPECT_EQ(man->getPosition(), manAt + Vec2(-50.f, 20.f));
    EXPECT_EQ(heroine->getPosition(), heroineAt + Vec2(40.f, -30.f));
    EXPECT_GT(man->getLocalZOrder(), heroine->getLocalZOrder());

    // The man's legs, and the empty sky, start no drag.
    const Vec2 manNow = man->getPosition(), heroineNow = heroine->getPosition();
    // The first start lies in the man's column but too low, the second on neither figure. Each
    // drag goes 60 by 60, so a wrongly started drag would show in a position.
    for (const Vec2& start : {Vec2(480.f, 300.f), Vec2(30.f, 480.f)}) {
        drag(start, start + Vec2(60.f, 60.f), 4);
        EXPECT_EQ(man->getPosition(), manNow);
        EXPECT_EQ(heroine->getPosition(), heroineNow);
    }
}

TEST_F(PhotoSceneTest, EachParticleBoxSwitchesItsEffectAndTheVoiceComesAtMostEveryTwoSeconds)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    // The boxes are switched on one after another and left on, so the effects pile up and the
    // count after the loop can be checked.
    for (int n = 1; n <= PhotoScene::kParticleCount; ++n) {
        const std::string name = "btn_partical_" + std::to_string(n);
        SCOPED_TRACE(name);
        ASSERT_TRUE(tapNode(name));
        // Active effects are keyed by the name of their box, which is how each is fetched on the
        // next line.
        ASSERT_EQ(photo->getActiveParticles().count(name), 1u) << "on";
        ParticleSystem* particle = photo->getActiveParticles().at(name);
        EXPECT_EQ(particle->getParent(), photo->getContentLayer());
        EXPECT_EQ(particle->getLocalZOrder(), 32767);
        // Either sign of life is enough: particles already on screen, or an emitter still running
        // that has not yet put one out.
        EXPECT_EQ(particle->getParticleCount() > 0 || particle->isActive(), true);
        if (n == 1) {
            ParticleSystem* companion = photo->getCompanionParticle();
            ASSERT_NE(companion, nullptr);
            // The offset is measured between the two emitters' source positions, not between their
            // nodes.
            EXPECT_FLOAT_EQ(companion->getSourcePosition().x - particle->getSourcePosition().x,
                            PhotoScene::kCompanionOffsetX);
        }
    }
    EXPECT_EQ(photo->getActiveParticles().size(), 6u);
    // The same boxes are pressed again in the same order, so each press finds its effect on and
    // must remove it.
    for (int n = 1; n <= PhotoScene::kParticleCount; ++n) {
        ASSERT_TRUE(tapNode("btn_partical_" + std::to_string(n)));
    }
    EXPECT_TRUE(photo->getActiveParticles().empty()) << "a second press turns each off";
    EXPECT_EQ(photo->getCompanionParticle(), nullptr) << "toggle 1 off removes its companion too";

    // Twelve presses in well under 2 s: one voice, 2 s after the first; then it may come again.
    int voices = 0;
    // Counts starts rather than frames: a voice is added only when it was silent before the step
    // and playing after it, so one that lasts for many frames still counts once.
    for (int frame = 0; frame < 150; ++frame) {
        const bool before = effectPlaying("sounds/photo/effect1.mp3");
        stepFrames(1);
        voices += !before && effectPlaying("sounds/photo/effect1.mp3");
    }
    EXPECT_EQ(voices, 1);
    // With the earlier presses used up, one new press and a wait of just over 2 s must bring the
    // voice again.
    ASSERT_TRUE(tapNode("btn_partical_2"));
    step(2.1f);
    EXPECT_TRUE(effectPlaying("sounds/photo/effect1.mp3"));
}

TEST_F(PhotoSceneTest, ABackgroundBoxShowsItsBackgroundAndBoxesOutsideTheRangesAreIgnored)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    // A corner of the picture no figure or control covers.
    const Vec2 corner(625.f, 320.f);
    const Color4B first = readDesignPixel(corner);
    // Background 1 has red 252 and background 3 has red 232. They differ by 20, more than the
    // tolerance of 12, so neither can pass for the other.
    EXPECT_TRUE(near(first, Color4B(0xfc, 0xe4, 0xec, 255))) << "show_bg_1";
    ASSERT_TRUE(tapNode("btn_bg_3"));
    EXPECT_TRUE(effectPlaying("sounds/photo/bg_change.mp3"));
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(corner), Color4B(0xe8, 0xf5, 0xe9, 255))) << "show_bg_3";

    // Boxes whose last character names no particle or background change nothing.
    for (const char* name : {"btn_partical_0", "btn_partical_7", "btn_partical_x", "btn_bg_0", "btn_bg_9"}) {
        SCOPED_TRACE(name);
        // The box is never added to the scene. It is handed straight to the handler, which lets
        // the test use names that cannot be reached by a tap.
        ui::CheckBox* box = ui::CheckBox::create();
        box->setName(name);
        // Emptied for each name, so the line looked for below must come from this call.
        clearLog();
        photo->onCheckBoxClick(box, CheckBoxEventType::SELECTED);
        EXPECT_TRUE(logContains(std::string("check box \"") + name + "\""));
        EXPECT_TRUE(photo->getActiveParticles().empty());
    }
    stepFrames(1);
    // Checked after all five odd names: the picture must still be background 3, chosen before
    // them.
    EXPECT_TRUE(near(readDesignPixel(corner), Color4B(0xe8, 0xf5, 0xe9, 255)));
}

TEST_F(PhotoSceneTest, EntryCountsTheModuleAsksForRatingWhenDueAndSwallowsTheBackKey)
{
    // Three earlier makeover entries: the photo is the fourth, so the rate-us prompt comes.
    for (int i = 0; i < 3; ++i) GameData::getInstance()->setInModeule();
    PhotoScene* photo = enterPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModulePhoto);
    // Exactly one popup is expected, so a prompt shown twice fails as well as one that never
    // comes.
    EXPECT_EQ(popupsShown(), 1);
    stepFrames(5);
    clearLog();
    backKey();
    // Comparing pointers proves that the same screen is still up, not a new one of the same name.
    EXPECT_EQ(settled<PhotoScene>("PhotoScene"), photo) << "the back key changes nothing";
}

TEST_F(PhotoSceneTest, AnInterstitialFollowsHalfASecondAfterArrivingFromTheMapOnly)
{
    // A lambda, so each call counts the host's records afresh.
    auto interstitials = [] { return host::recordsStartingWith("InterstitialAdsJni.show").size(); };
    // The title comes first because the fixture starts there; the second round leaves the photo
    // for the map and enters again from it.
    for (bool fromMap : {false, true}) {
        SCOPED_TRACE(fromMap ? "from the map" : "from the title");
        if (fromMap) {
            GameController::getInstance()->enterMapScene(false);
            ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
        }
        GameController::getInstance()->enterPhotoScene(true);
        PhotoScene* photo = nullptr;
        // Counted from the frame the photo screen comes on stage.
        for (int frame = 0; frame < 720 && !photo; ++frame) {
            // enterPhoto is not used here: it returns only after the fade-in, and the half second
            // under test could be partly or wholly gone by then.
            stepFrames(1);
            Scene* running = Director::getInstance()->getRunningScene();
            // While one scene gives way to another, the running scene is the transition itself, so
            // the arriving scene has to be taken out of it to see the photo at its first frame.
            if (auto* transition = dynamic_cast<TransitionScene*>(running)) running = transition->getInScene();
            if (running) photo = dynamic_cast<PhotoScene*>(running->getChildByName("PhotoScene"));
        }
        ASSERT_NE(photo, nullptr);
        // Starts the count at zero for this arrival, dropping any shown on the way here.
        host::clearRecords();
        // The checks at 0.4 s and 0.7 s bracket the half second: too early for the interstitial,
        // then late enough.
        step(0.4f);
        EXPECT_EQ(interstitials(), 0u);
        step(0.3f);
        EXPECT_EQ(interstitials(), fromMap ? 1u : 0u);
        step(1.f);
    }
}

TEST_F(PhotoSceneTest, TheNextButtonAsksForTheSpaAndThePanelsOwnIsHidden)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    Node* panelNext = nullptr;
    // Two nodes are called "btn_next", one in the panel and one under the root node. Looking
    // through each parent's own children tells them apart, where a search by name alone could not.
    for (Node* child : photo->getPhotoPanel()->getChildren()) {
        if (child->getName() == "btn_next") panelNext = child;
    }
    ASSERT_NE(panelNext, nullptr);
    EXPECT_FALSE(panelNext->isVisible());
    Node* next = photo->getRootNode()->getChildByName("btn_next");
    ASSERT_NE(next, nullptr);
    // A button can be visible itself and still be hidden by a parent, so the whole chain above it
    // is checked.
    EXPECT_TRUE(UtilSet::isAncestorsVisible(next));
    clearLog();
    ASSERT_TRUE(tapNode("btn_next"));
    EXPECT_TRUE(effectPlaying("sounds/ui/button_common2.mp3"));
    step(0.2f);
    noteLoading();
    // enterPhoto emptied this list on arrival, so the single cover belongs to this press.
    EXPECT_EQ(loadingCovers.size(), 1u) << "the next button goes on to the spa";
}

} // namespace
