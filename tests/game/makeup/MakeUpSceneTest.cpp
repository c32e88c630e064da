// The make-up table played as a player plays it: the pager's demonstration on arrival, a lip
// gloss stroke on the lips, another colour picked in the item panel for the next stroke,
// accessories from the panel on the model and in GameData, the model shrinking on page 9,
// the lash colours, the praise line after a few choices, the panel closing and staying open as
// it should, and the finish that renders the painted face once.
#include "game/GameFlowSupport.h"
#include "game/makeup/MakeUpTestSupport.h"

#include "myComponent/IapRewardAdapter.h"
#include "myeffect/SpineLogic.h"
#include "util/UtilSet.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;
using namespace makeuptest;

namespace {

// The lip gloss shades 1 and 3 and the second contact lens, as the pack paints them.
const Color4B kGloss1 = hex(0xff5080);
const Color4B kGloss3 = hex(0xff90b0);
const Color4B kLens2 = hex(0x50c080);

class MakeUpSceneTest : public MakeUpFixture {
protected:
    // A horizontal stroke of the lip gloss (8, 1) across the lips, `dy` above their centre.
    void glossStroke(float dy)
    {
        const Vec2 lips = slotCentre("lipstick") + Vec2(0.f, dy);
        stroke(tool(8, 1), lips + Vec2(-28.f, 0.f), lips + Vec2(28.f, 0.f));
    }
};

TEST_F(MakeUpSceneTest, ArrivalShowsPageSixLockedThenScrollsToPageOneAndUnlocks)
{
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(page(), MakeUpScene::kStartPage);
    // Locked: a swipe now turns nothing.
    drag(Vec2(560.f, 200.f), Vec2(80.f, 200.f), 8);
    EXPECT_EQ(page(), MakeUpScene::kStartPage);
    step(0.3f);
    EXPECT_EQ(page(), MakeUpScene::kStartPage) << "the scroll waits 0.5 s after the entry";
    step(1.6f);
    EXPECT_EQ(page(), 1);
    swipe(true);
    EXPECT_EQ(page(), 2) << "the pager takes touches again";
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("contact_lens"), GameData::kNoChoice);
}

TEST_F(MakeUpSceneTest, AGlossStrokePaintsTheLipsAndAColourPickedInThePanelPaintsTheNextStroke)
{
    ASSERT_NE(open(), nullptr);
    goToPage(8);
    ASSERT_EQ(page(), 8);
    const Vec2 lips = slotCentre("lipstick");
    const Color4B before = readDesignPixel(lips + Vec2(0.f, 9.f));
    EXPECT_FALSE(near(before, kGloss1));

    glossStroke(9.f);
    EXPECT_TRUE(near(readDesignPixel(lips + Vec2(0.f, 9.f)), kGloss1));
    EXPECT_TRUE(panelShown()) << "the gloss has a panel of shades";
    EXPECT_EQ(_table->getItemAdapter()->getType(), "lip_gloss");

    step(1.f);
    tapItem(3);
    EXPECT_TRUE(effectPlayed("sounds/tools/tweezers_pick.mp3"));
    glossStroke(-9.f);
    EXPECT_TRUE(near(readDesignPixel(lips + Vec2(0.f, -9.f)), kGloss3));
    EXPECT_TRUE(near(readDesignPixel(lips + Vec2(0.f, 9.f)), kGloss1)) << "the first stroke keeps its colour";
}

TEST_F(MakeUpSceneTest, AnAccessoryFromThePanelDressesItsSlotAndIsRecorded)
{
    ASSERT_NE(open(), nullptr);
    Tool* lens = tool(1, 1);
    ASSERT_NE(lens, nullptr);
    tap(toolPoint(lens));
    step(1.f);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(_table->getItemAdapter()->getType(), "contact_lens");
    EXPECT_EQ(_table->getItemAdapter()->getCount(), 4) << "the host counts four icons";

    tapItem(2);
    stepFrames(1);
    // Left of the picture's centred label, inside the lens.
    EXPECT_TRUE(near(readDesignPixel(slotCentre("contact_lens") + Vec2(-80.f, 0.f)), kLens2));
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("contact_lens"), 2);

    // A second tap on the tool closes the panel; a click on the hidden grid changes nothing.
    tap(toolPoint(lens));
    step(1.f);
    EXPECT_FALSE(panelShown());
    _table->itemClick(_table->getItemGrid(), 3);
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("contact_lens"), 2);
}

TEST_F(MakeUpSceneTest, PageNineShrinksTheModelOnceAndAnyOtherPageRestoresIt)
{
    ASSERT_NE(open(), nullptr);
    SkeletonAnimation* model = _table->getModel();
    const Vec2 home = model->getPosition();
    goToPage(9);
    step(0.5f);
    EXPECT_FLOAT_EQ(model->getScale(), MakeUpScene::kShrunkScale);
    EXPECT_NEAR(model->getPositionY(), home.y + 100.f, 0.5f);

    _table->pageChange(9); // the same page again: already shrunk
    step(0.5f);
    EXPECT_NEAR(model->getPositionY(), home.y + 100.f, 0.5f);

    swipe(true);
    EXPECT_EQ(page(), 10);
    step(0.5f);
    EXPECT_FLOAT_EQ(model->getScale(), 1.f);
    EXPECT_NEAR(model->getPositionY(), home.y, 0.5f);
    _table->pageChange(4); // from one normal page to another: nothing moves
    step(0.5f);
    EXPECT_NEAR(model->getPositionY(), home.y, 0.5f);
}

TEST_F(MakeUpSceneTest, TappingAMascaraColourRecoloursTheFourLashTools)
{
    ASSERT_NE(open(), nullptr);
    goToPage(5);
    tap(toolPoint(tool(5, 3)));
    EXPECT_TRUE(effectPlayed("sounds/tools/select7.mp3"));
    step(0.5f);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        Tool* lash = tool(5, k + 5);
        ASSERT_NE(lash, nullptr);
        const std::string use = "makeup/eye_lashes/eye_lashes2_" + std::to_string(k) + ".png";
        EXPECT_NE(lash->getUseSprite()->getTexture()->getPath().find(use), std::string::npos);
        EXPECT_NE(lash->getSelectSprite()->getTexture()->getPath().find("makeup/eye_lashes/eye_lashes2_d.png"),
                  std::string::npos);
        auto* logic = dynamic_cast<SpineLogic1*>(lash->getLogic());
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->getIndex(), 2);
    }
}

TEST_F(MakeUpSceneTest, TheFourthAccessoryChoiceSchedulesOnePraiseLineASecondLater)
{
    ASSERT_NE(open(), nullptr);
    tap(toolPoint(tool(1, 1)));
    step(1.f);
    for (long item : {1, 2, 3}) tapItem(item);
    EXPECT_EQ(_table->getItemClickCount(), 3);
    tapItem(4);
    EXPECT_EQ(_table->getItemClickCount(), 0);
    EXPECT_FALSE(_table->isPraiseArmed());
    tapItem(1); // within the second: counted, nothing scheduled
    EXPECT_EQ(_table->getItemClickCount(), 1);
    // The line starts in the frame that re-arms the praise (the tone is short: look at once).
    int frames = 0;
    while (!_table->isPraiseArmed() && frames < 90) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_TRUE(_table->isPraiseArmed());
    EXPECT_GT(frames, 45) << "a second after the fourth choice";
    const std::vector<std::string>& praise = _table->voiceLines("praise");
    EXPECT_TRUE(std::any_of(praise.begin(), praise.end(), [](const std::string& p) { return effectPlayed(p); }));
}

TEST_F(MakeUpSceneTest, ATypeWithoutIconsClosesTheOpenPanel)
{
    ASSERT_NE(open(), nullptr);
    goToPage(5);
    tap(toolPoint(tool(5, 2))); // mascara: a panel of colours
    step(1.f);
    ASSERT_TRUE(panelShown());
    tap(toolPoint(tool(5, 6))); // lashes: a type with no icons
    step(1.f);
    EXPECT_FALSE(_table->hasGridData());
    EXPECT_FALSE(panelShown());
}

TEST_F(MakeUpSceneTest, APanelOpenedJustAfterAPageTurnStaysOpen)
{
    ASSERT_NE(open(), nullptr);
    tap(toolPoint(tool(1, 1)));
    step(1.f);
    ASSERT_TRUE(panelShown());
    // Two quick turns: each closes the panel 0.5 s later ...
    const float y = toolPoint(tool(1, 1)).y + 30.f;
    drag(Vec2(560.f, y), Vec2(80.f, y), 8);
    step(0.25f);
    drag(Vec2(80.f, y), Vec2(560.f, y), 8);
    step(0.25f);
    ASSERT_EQ(page(), 1);
    tap(toolPoint(tool(1, 1))); // ... unless a tool opens it again meanwhile
    step(1.f);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(_table->getCurrentTool(), tool(1, 1));
}

// The painted face as a picture: the sprite drawn as it shows in a slot, read top row first.
Image* faceImage(Sprite* face)
{
    RenderTexture* rt = RenderTexture::create(512, 512);
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    face->setPosition(Vec2(256.f, 256.f));
    face->visit();
    rt->end();
    Director::getInstance()->getRenderer()->render();
    return rt->newImage(true);
}

TEST_F(MakeUpSceneTest, TheFinishRendersThePaintedFaceOnceKeepsItAndAsksForTheWardrobe)
{
    ASSERT_NE(open(), nullptr);
    goToPage(8);
    glossStroke(0.f);
    goToPage(10);
    ASSERT_EQ(page(), 10);
    clearLog();
    tap(toolPoint(tool(MakeUpScene::kFinishPage, MakeUpScene::kFinishIndex)));
    EXPECT_TRUE(effectPlayed("sounds/ui/Notification_blip.mp3"));
    stepFrames(2);

    auto* face = dynamic_cast<Sprite*>(GameData::getInstance()->getMakeUpSprite());
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->getTexture(), nullptr);
    EXPECT_EQ(face->getTexture()->getPixelsWide(), 512);
    EXPECT_EQ(face->getTexture()->getPixelsHigh(), 512);
    // Minified in a slot, it samples smoothly from its mipmaps.
    EXPECT_TRUE(face->getTexture()->hasMipmaps());
    EXPECT_EQ(face->getTexture()->getTexParameters().minFilter, GLuint(GL_LINEAR_MIPMAP_LINEAR));
    LoadingCoverWatch change;
    change.note();
    EXPECT_EQ(change.covers.size(), 1u) << "the change to the wardrobe starts";

    // The gloss shows in the picture, below its middle: the face stands upright.
    Image* image = faceImage(face);
    ASSERT_NE(image, nullptr);
    int gloss = 0, glossBelow = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const unsigned char* p = image->getData() + (static_cast<size_t>(y) * 512 + x) * 4;
            if (p[3] > 200 && near(Color4B(p[0], p[1], p[2], 255), kGloss1, 20)) {
                ++gloss;
                glossBelow += y > 256;
            }
        }
    }
    EXPECT_GT(gloss, 100);
    EXPECT_EQ(glossBelow, gloss);

    // The table's scene stays locked while it fades out: a second tap reaches nothing.
    ASSERT_NE(_table->getScene(), nullptr);
    EXPECT_NE(_table->getScene()->getChildByTag(UtilSet::kLockTag), nullptr);
    tap(toolPoint(tool(MakeUpScene::kFinishPage, MakeUpScene::kFinishIndex)));
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        change.note();
    }
    EXPECT_EQ(change.covers.size(), 1u) << "one change to the wardrobe";
}

TEST_F(MakeUpSceneTest, FinishingAgainAndAgainLeavesNothingBehindButTheLastFace)
{
    ASSERT_NE(open(), nullptr);
    GameData* data = GameData::getInstance();
    data->setMakeUpSprite(_table->saveMakeFace());
    stepFrames(2);
    const long objects = Ref::liveObjectCount();
    for (int i = 0; i < 5; ++i) {
        data->setMakeUpSprite(_table->saveMakeFace());
        stepFrames(2);
    }
    EXPECT_EQ(Ref::liveObjectCount(), objects) << "each face replaces the one before it";
}

} // namespace
