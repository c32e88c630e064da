// What the make-up table carries besides its flow: the crown panel with the player's own crowns
// before the stock ones, the camera's photo panel (a second capture while one runs, the album
// save, leaving during a capture), the thumbnails, and the hair routines' pictures.
#include "game/SpineTestModel.h"
#include "game/makeup/MakeUpTestSupport.h"

#include "manage/HairDataContral.h"
#include "myComponent/IapRewardAdapter.h"

#include "engine/scene/RenderTexture.h"
#include "engine/ui/Helper.h"

#include "host/jvm/HostControl.h"

using namespace engine;
using namespace makeuptest;

namespace {

class MakeUpExtrasTest : public MakeUpFixture {
protected:
    // Where the slot shows on screen, the model's own scale applied (its quads ignore it).
    Vec2 onScreen(const std::string& slot) const
    {
        SkeletonAnimation* model = _table->getModel();
        const Vec2 at = model->getPosition();
        return at + (slotCentre(slot) - at) * model->getScale();
    }

    static bool recorded(const std::string& text)
    {
        const std::vector<std::string> calls = host::records();
        return std::any_of(calls.begin(), calls.end(),
                           [&text](const std::string& call) { return call.find(text) != std::string::npos; });
    }
};

TEST_F(MakeUpExtrasTest, TheCrownPanelListsThePlayersCrownsFirstAndEachCellShowsItsOwnCrown)
{
    // One crown the player made: its picture and its icon in the writable folder.
    const std::string own = FileUtils::getInstance()->getWritablePath() + "crown/";
    spinetest::writePicture(own + "1.png", hex(0x00ffff), hex(0x00ffff), 200, 80);
    spinetest::writePicture(own + "icon/1.png", hex(0x00ffff), hex(0x00ffff), 100, 100);
    ASSERT_NE(open(), nullptr);
    goToPage(9);
    step(0.5f);
    tap(toolPoint(tool(9, 1)));
    EXPECT_TRUE(effectPlayed("sounds/ui/magic.mp3"));
    step(1.f);
    ASSERT_TRUE(panelShown());
    ASSERT_EQ(_table->getItemAdapter()->getCount(), 5) << "one own crown and four stock ones";
    EXPECT_EQ(_table->getItemGrid()->getItemNode(1)->getName(), "DIYItemCrown");

    // The third cell is stock crown 2, shown and recorded as crown 2.
    const Vec2 crown = onScreen("headwear") + Vec2(-70.f * 0.75f, 0.f);
    tapItem(3);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(crown), hex(0xd0d0e0)));
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("crown"), 2);

    // The first cell is the player's own crown: its own picture.
    tapItem(1);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(crown), hex(0x00ffff)));
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("crown"), 2);
}

TEST_F(MakeUpExtrasTest, ASecondCaptureWhileOneRunsKeepsThePhotoAndTheDownloadSavesIt)
{
    ASSERT_NE(open(), nullptr);
    _table->takePhoto(); // no photo panel yet: nothing taken
    EXPECT_FALSE(MakeUpScene::isTakingPhoto());
    EXPECT_EQ(_table->getPhotoTexture(), nullptr);

    _table->initNextButton();
    _table->initPhotoShowWidget();
    ASSERT_NE(_table->getPhotoPanel(), nullptr);
    EXPECT_FALSE(_table->getPhotoPanel()->isVisible());
    ASSERT_TRUE(tapNode("btn_photo"));
    EXPECT_TRUE(recorded("requestRuntimePermissions"));
    step(0.05f); // the host grants at once; the capture starts on the next frame
    RenderTexture* photo = _table->getPhotoTexture();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(MakeUpScene::isTakingPhoto());
    _table->takePhoto();
    EXPECT_EQ(_table->getPhotoTexture(), photo) << "the capture in flight keeps its photo";

    step(0.5f);
    EXPECT_FALSE(MakeUpScene::isTakingPhoto());
    EXPECT_TRUE(_table->getPhotoPanel()->isVisible());
    Node* box = ui::Helper::seekNodeByName(_table->getPhotoPanel(), "photo_box");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getChildByName("renderSprite"), nullptr);

    ASSERT_TRUE(tapNode("btn_downlod"));
    EXPECT_TRUE(recorded("Save Successfully!"));
    ASSERT_TRUE(tapNode("btn_close"));
    step(0.6f);
    EXPECT_FALSE(_table->getPhotoPanel()->isVisible());
}

TEST_F(MakeUpExtrasTest, LeavingDuringACaptureLeavesNoCaptureRunning)
{
    ASSERT_NE(open(), nullptr);
    _table->initPhotoShowWidget();
    _table->onPermissionGrantedResult(1, true);
    stepFrames(2);
    ASSERT_TRUE(MakeUpScene::isTakingPhoto());
    Director::getInstance()->replaceScene(Scene::create());
    stepFrames(3);
    EXPECT_FALSE(MakeUpScene::isTakingPhoto());
}

TEST_F(MakeUpExtrasTest, TheThumbnailOfTheModelShowsAndAnUnknownModelShowsNone)
{
    GameData::getInstance()->setModelId(2);
    ASSERT_NE(open(), nullptr);
    _table->initThumbnails();
    ASSERT_NE(_table->getThumbnails(), nullptr);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        Node* makeup = ui::Helper::seekNodeByName(_table->getThumbnails(), "makeup" + std::to_string(i));
        Node* dress = ui::Helper::seekNodeByName(_table->getThumbnails(), "dress" + std::to_string(i));
        ASSERT_NE(makeup, nullptr);
        EXPECT_EQ(makeup->isVisible(), i == 2);
        EXPECT_FALSE(dress->isVisible());
    }
}

TEST_F(MakeUpExtrasTest, AThumbnailForAModelOutsideOneToFourIsSkipped)
{
    GameData::getInstance()->setModelId(7);
    ASSERT_NE(open(), nullptr);
    _table->initThumbnails();
    EXPECT_TRUE(logContains("no thumbnail for model 7"));
}

struct FixCase {
    const char* what;
    int gradeColor, colorful;
    unsigned colour;
};

TEST_F(MakeUpExtrasTest, TheFixedHairTakesItsDyeOrItsStylePicture)
{
    ASSERT_NE(open(), nullptr);
    HairDataContral* hair = HairDataContral::getInstance();
    const FixCase cases[] = {{"graded dye", 2, 0, 0xa05030}, {"colourful dye", 0, 3, 0x5070c0}, {"the style", 0, 0, 0x6a4a30}};
    for (const FixCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each dye setter clears the other dyes.
        hair->setFixStyle(1);
        hair->setFixPureColor(0);
        if (c.gradeColor) hair->setFixGradeColor(c.gradeColor);
        if (c.colorful) hair->setFixColorful(c.colorful);
        hair->setFixPickColor(0);
        _table->initHairFix();
        stepFrames(1);
        // Right of the label, clear of the button bar.
        EXPECT_TRUE(near(readDesignPixel(onScreen("hair") + Vec2(130.f, -30.f)), hex(c.colour)));
    }
    // A pure colour shifts the style picture: no longer the style's own colour.
    hair->setFixPureColor(1);
    _table->initHairFix();
    stepFrames(1);
    EXPECT_FALSE(near(readDesignPixel(onScreen("hair") + Vec2(130.f, -30.f)), hex(0x6a4a30)));
}

TEST_F(MakeUpExtrasTest, AHairPieceIsNumberedByStyleAndPieceStraightOrCurled)
{
    ASSERT_NE(open(), nullptr);
    SkeletonAnimation* model = _table->getModel();
    // The light slot lies over the piece: shown only to look at it.
    auto showLight = [model](bool light) {
        model->findSlot("juanfa3_1_1")->color.a = light ? 0.f : 1.f;
        model->findSlot("gjuanfa3_1_1")->color.a = light ? 1.f : 0.f;
    };
    HairDataContral* hair = HairDataContral::getInstance();
    const Vec2 below(0.f, -60.f);

    // Straight style 2, piece 1 (its pictures say 2), length 3, a graded dye.
    hair->set5PieceStyle(1, 2);
    hair->set5PieceLength(1, 3);
    hair->set5PieceGradeColor(1, 2); // each dye setter clears the other dyes
    hair->set5PiecePickColor(1, 0);
    _table->initHair5Piece(1);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(onScreen("juanfa3_1_1") + below), hex(0xa05030)));
    // A straight piece's light slot shows the pick-colour picture.
    showLight(true);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(onScreen("gjuanfa3_1_1") + below), hex(0xc04040)));

    // Curled style 4 is numbered 1; a colourful dye; its light picture from the light folder.
    showLight(false);
    hair->set5PieceStyle(1, 4);
    hair->set5PieceColorful(1, 3);
    _table->initHair5Piece(1);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(onScreen("juanfa3_1_1") + below), hex(0x5070c0)));
    showLight(true);
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(onScreen("gjuanfa3_1_1") + below), hex(0xf0e0c0)));
}

} // namespace
