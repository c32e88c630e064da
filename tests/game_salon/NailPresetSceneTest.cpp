// The nail salon's hand screen as a player uses it: what it shows on arrival, the background,
// nail form and ring categories on the hand, the pulsing nail marks, one design screen at a
// time, and what the screen leaves behind when it goes.

#include "NailSalonSupport.h"

#include "game/GameFlowSupport.h"

#include "commonlayer/UIButtonLayer.h"
#include "hostbridge/RuntimePermissionManager.h"
#include "manage/SceneController.h"
#include "util/QKAudioUtil.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include "host/jvm/HostControl.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace nailtest;
using ::testing::EndsWith;

namespace {

const Color4B kHandColour(0xf1, 0xc7, 0xa8, 255);
const Color4B kStickerBlue(0x30, 0x50, 0xe0, 255);
// A point inside every nail outline (clear of its pulsing mark), one outside it and one inside
// the square form 2 only (picture units).
// Beside the nail, on the palm's side (the thumb lies at the hand's edge).
Vec2 besideNail(int d) { return d == 1 ? Vec2(154.f, 100.f) : Vec2(6.f, 100.f); }
const Vec2 kNailMiddle(80.f, 60.f);
const Vec2 kSquareCorner(26.f, 28.f);

class NailPresetSceneTest : public NailSalonFixture {
protected:
    ui::CheckBox* category(const std::string& name) const
    {
        for (ui::CheckBox* box : salon->getCategoryButtons()) {
            if (box->getName() == name) return box;
        }
        return nullptr;
    }
    // A category of the hand screen tapped, its panel up and its icons' hop over.
    void chooseCategory(const std::string& name)
    {
        ASSERT_TRUE(tapNode(name));
        step(2.f);
    }
    void chooseItem(const std::string& categoryName, long index)
    {
        chooseCategory(categoryName);
        tapItem(salon->getAdapter(), index);
        step(0.1f);
    }
    // Whether the picture's own colour shows anywhere on a 3 x 3 grid over the node (its name is
    // written across its middle).
    bool showsColour(Node* node, const Color4B& colour)
    {
        const Size size = node->getContentSize();
        for (float fx : {0.25f, 0.5f, 0.75f}) {
            for (float fy : {0.2f, 0.5f, 0.8f}) {
                const Color4B seen = readDesignPixel(node->convertToWorldSpace(Vec2(size.width * fx, size.height * fy)));
                if (near(seen, colour, 20)) return true;
            }
        }
        return false;
    }
    // The pixel half way up the left edge of the screen, where only the background shows.
    Color4B backgroundPixel() { return readDesignPixel(Vec2(60.f, 420.f)); }
};

TEST_F(NailPresetSceneTest, ArrivalShowsTheHandWithFiveBlankNailsTheirMarksAndTheFirstCategoryChosen)
{
    GameData::getInstance()->setModelId(0);
    openSalon();
    ASSERT_NE(salon->getHand(), nullptr);
    EXPECT_EQ(NailController::getInstance()->getFingerLayers().size(), 5u);
    EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModuleNailPreset);
    EXPECT_EQ(salon->getName(), "NailPreset");

    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE("nail " + std::to_string(d));
        Sprite* skin = handNail(d);
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->isFlippedY()) << "the render's rows are bottom-up";
        // The blank design: the nail base, upright, inside its outline; the hand around it.
        EXPECT_TRUE(near(handNailPixel(d, kNailMiddle), kNailBase)) << text(handNailPixel(d, kNailMiddle));
        EXPECT_TRUE(near(handNailPixel(d, besideNail(d)), kHandColour)) << text(handNailPixel(d, besideNail(d)));
        // The mark sits on the nail's display, where the bones stand from the first frame.
        Node* mark = salon->getUILayer()->getChildByName("nail_tips_" + std::to_string(d));
        ASSERT_NE(mark, nullptr);
        const Size size = skin->getContentSize();
        Vec2 centre = skin->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
        if (d == 1) centre.x -= 20.f;
        EXPECT_NEAR(mark->getPositionX(), centre.x, 1.f);
        EXPECT_NEAR(mark->getPositionY(), centre.y, 1.f);
    }
    // The marks pulse between 0.8 and 1.05.
    Node* mark = salon->getUILayer()->getChildByName("nail_tips_3");
    const float before = mark->getScale();
    step(0.5f);
    EXPECT_NE(mark->getScale(), before);
    EXPECT_GE(mark->getScale(), 0.79f);
    EXPECT_LE(mark->getScale(), 1.06f);

    // The first category looks chosen (unmarked), the others not; the panel waits below.
    EXPECT_FALSE(category("ch_bg")->isSelected());
    EXPECT_TRUE(category("nail_file")->isSelected());
    EXPECT_TRUE(category("ring")->isSelected());
    EXPECT_FALSE(salon->isPanelShown());
    EXPECT_EQ(salon->getAdapter()->getCount(), 0);
    EXPECT_THAT(salon->getBackgroundSprite()->getTexture()->getPath(), EndsWith("content/nailpreset/1.png"));
}

TEST_F(NailPresetSceneTest, EnteringTellsTheHostAndPlaysTheSalonsMusic)
{
    SceneController::getInstance()->setCurrentModule(kModuleMap);
    openSalon();
    EXPECT_EQ(QKAudioUtil::getInstance()->getBgMusicName(), NailPresetScene::kMusic);
    EXPECT_THAT(host::records(), ::testing::Contains(::testing::HasSubstr("parlor2.0_noncore_snailsalon")));
    EXPECT_THAT(host::records(), ::testing::Contains("BannerAdsJni.show()"));
    // From the map, an interstitial half a second in.
    EXPECT_THAT(host::records(), ::testing::Contains("InterstitialAdsJni.show()"));
}

TEST_F(NailPresetSceneTest, ABackgroundChosenReplacesTheLastAndTheDesignScreenShowsIt)
{
    openSalon();
    EXPECT_EQ(salon->designBackground(), "content/nailpreset/ch_bg/1.png");
    const Color4B start = backgroundPixel();

    chooseItem("ch_bg", 3);
    EXPECT_TRUE(salon->isPanelShown());
    EXPECT_EQ(salon->getAdapter()->getCount(), 6);
    const Color4B third = backgroundPixel();
    EXPECT_FALSE(near(third, start, 4)) << text(third);
    EXPECT_EQ(salon->designBackground(), "content/nailpreset/ch_bg/3.png");

    tapItem(salon->getAdapter(), 2);
    step(0.1f);
    EXPECT_FALSE(near(backgroundPixel(), third, 4));
    // The starting background and one chosen picture: the earlier choice is gone.
    EXPECT_EQ(salon->getBgLayer()->getChildrenCount(), 2u);
    EXPECT_THAT(salon->getBackgroundPicture()->getTexture()->getPath(), EndsWith("content/nailpreset/ch_bg/2.png"));

    // The design screen stands on the same background.
    const Color4B second = backgroundPixel();
    ASSERT_NE(openNail(2), nullptr);
    EXPECT_TRUE(near(readDesignPixel(Vec2(560.f, 600.f)), second, 6)) << text(readDesignPixel(Vec2(560.f, 600.f)));
}

TEST_F(NailPresetSceneTest, ANailFormReshapesEveryNailOfTheHandAndLeavesTheBackgroundAlone)
{
    openSalon();
    chooseItem("ch_bg", 3);
    for (int d = 1; d <= 5; ++d) EXPECT_TRUE(near(handNailPixel(d, kSquareCorner), kHandColour)) << d;

    chooseItem("nail_file", 2);
    EXPECT_EQ(salon->getNailForm(), 2);
    for (FingerLayer* nail : NailController::getInstance()->getFingerLayers()) {
        auto* outline = dynamic_cast<Sprite*>(nail->getClipingNode()->getStencil());
        ASSERT_NE(outline, nullptr);
        EXPECT_THAT(outline->getTexture()->getPath(), EndsWith("content/nailpreset/nail_file/2_1.png"));
    }
    for (int d = 1; d <= 5; ++d) {
        const Color4B corner = handNailPixel(d, kSquareCorner);
        EXPECT_TRUE(near(corner, Color4B(0xf2, 0xcf, 0xc4, 255))) << "nail " << d << " " << text(corner);
    }
    EXPECT_EQ(salon->getBackgroundIndex(), 3);
    EXPECT_EQ(salon->designBackground(), "content/nailpreset/ch_bg/3.png");
}

TEST_F(NailPresetSceneTest, ARingChosenShowsOnTheHand)
{
    openSalon();
    Bone* stone = salon->getHand()->getBone("ring_2");
    ASSERT_NE(stone, nullptr);
    auto* display = dynamic_cast<Sprite*>(stone->getDisplayRenderNode());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(showsColour(display, Color4B(0xff, 0xd7, 0x00, 255)));

    chooseItem("ring", 3);
    EXPECT_THAT(display->getTexture()->getPath(), EndsWith("content/nailpreset/ring/3.png"));
    EXPECT_TRUE(showsColour(display, Color4B(0x40, 0xc0, 0xff, 255)));
}

TEST_F(NailPresetSceneTest, ASecondCategoryTapWithinHalfASecondIsIgnored)
{
    openSalon();
    ASSERT_TRUE(tapNode("nail_file"));
    step(0.2f);
    ASSERT_TRUE(tapNode("ring"));
    step(1.5f);
    EXPECT_EQ(salon->getAdapter()->getType(), "nail_file");
    EXPECT_FALSE(category("nail_file")->isSelected());
    EXPECT_TRUE(category("ring")->isSelected()) << "the ignored tap leaves its box as it looked";

    ASSERT_TRUE(tapNode("ring"));
    step(1.f);
    EXPECT_EQ(salon->getAdapter()->getType(), "ring");
    EXPECT_FALSE(category("ring")->isSelected());
    EXPECT_TRUE(category("nail_file")->isSelected());
}

TEST_F(NailPresetSceneTest, OnePraiseLineFor4SecondsAfterEveryItemTap)
{
    openSalon();
    chooseCategory("ring");
    const std::vector<std::string>& praise = NailDesignLayer::praiseLines();
    const int before = effectsStarted(praise);
    tapItem(salon->getAdapter(), 1);
    EXPECT_EQ(effectsStarted(praise), before + 1);
    EXPECT_FALSE(salon->isVoiceReady());
    step(1.f);
    tapItem(salon->getAdapter(), 2);
    EXPECT_EQ(effectsStarted(praise), before + 1) << "the second tap is quiet";
    step(2.8f);
    EXPECT_FALSE(salon->isVoiceReady());
    step(0.4f); // 4 s after the first tap
    EXPECT_TRUE(salon->isVoiceReady());
    tapItem(salon->getAdapter(), 3);
    EXPECT_EQ(effectsStarted(praise), before + 2);
}

TEST_F(NailPresetSceneTest, TappingANailOpensItsDesignScreenOnceAndDoneGivesTheHandBackWithTheDesign)
{
    openSalon();
    NailDesignLayer* layer = openNail(4);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFinger(), FingerLayer::kFinger4);
    EXPECT_EQ(layer->getParent(), salon->getUILayer());
    EXPECT_EQ(salon->getUILayer()->getChildByName("nail_tips_4"), nullptr);
    EXPECT_NE(salon->getUILayer()->getChildByName("nail_tips_3"), nullptr);

    // Another nail's place tapped while the design screen is up opens nothing more.
    salon->nailClick({salon->getUILayer()->getChildByName("f_nail_2"), 2, nullptr, nullptr});
    EXPECT_EQ(design(), layer);
    int designs = 0;
    for (Node* child : salon->getUILayer()->getChildren()) designs += dynamic_cast<NailDesignLayer*>(child) != nullptr;
    EXPECT_EQ(designs, 1);

    chooseDesignCategory("sticker");
    tapItem(layer->getAdapter(), 1);
    layer->retain();
    finishDesign();
    EXPECT_EQ(design(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getReferenceCount(), 1u) << "nothing but this test holds the closed design screen";
    layer->release();

    EXPECT_TRUE(near(handNailPixel(4, kNailMiddle), kStickerBlue)) << text(handNailPixel(4, kNailMiddle));
    EXPECT_TRUE(near(handNailPixel(3, kNailMiddle), kNailBase)) << "the other nails stay blank";
    for (FingerLayer* nail : NailController::getInstance()->getFingerLayers()) EXPECT_EQ(nail->getParent(), nullptr);
    EXPECT_NE(salon->getUILayer()->getChildByName("nail_tips_3"), nullptr);
}

TEST_F(NailPresetSceneTest, ApplyAllGivesAllFiveNailsTheDesignAndTakesEveryMark)
{
    openSalon();
    ASSERT_NE(openNail(2), nullptr);
    chooseDesignCategory("sticker");
    tapItem(design()->getAdapter(), 1);
    finishDesign(NailDesignLayer::kApplyAllName);
    for (int d = 1; d <= 5; ++d) {
        EXPECT_TRUE(near(handNailPixel(d, kNailMiddle), kStickerBlue)) << "nail " << d << " "
                                                                        << text(handNailPixel(d, kNailMiddle));
        EXPECT_EQ(salon->getUILayer()->getChildByName("nail_tips_" + std::to_string(d)), nullptr);
    }
}

TEST_F(NailPresetSceneTest, TheBackKeyIsLeftToTheScreenBelowAndNextGoesOnToThePhoto)
{
    openSalon();
    EXPECT_FALSE(salon->onBackKeyDown());
    backKey();
    EXPECT_EQ(salon->getParent(), scene);

    clearLog();
    ASSERT_TRUE(tapNode("btn_next"));
    stepFrames(2);
    // The photo screen comes through the scene flow's loading cover.
    EXPECT_NE(loadingCoverOnStage(), nullptr);
}

TEST_F(NailPresetSceneTest, LeavingLetsTheNailsTheArmatureAndThePermissionHandlerGo)
{
    openSalon();
    ASSERT_TRUE(tapNode("btn_photo"));
    stepFrames(2);
    salon->removeFromParent();
    salon = nullptr;
    stepFrames(2);
    EXPECT_TRUE(NailController::getInstance()->getFingerLayers().empty());
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded(NailPresetScene::kArmatureFile));
    EXPECT_FALSE(bool(RuntimePermissionManager::getInstance()->onRuntimePermissionResult));
}

} // namespace
