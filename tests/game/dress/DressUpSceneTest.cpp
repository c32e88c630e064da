// The wardrobe as a player meets it: the painted face on the model, each category's grid, the
// dress against the jacket and pants, a sparkle per part put on, the choices kept in GameData
// across a visit to the map, the praise lines, the table's slides and the next button.
#include "game/GameFlowSupport.h"
#include "game/dress/DressTestSupport.h"

#include "commonlayer/UIButtonLayer.h"
#include "manage/GameData.h"
#include "manage/SceneController.h"
#include "util/FileUtility.h"
#include "util/UtilSet.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include "host/jvm/HostControl.h"

#include <map>
#include <vector>

using namespace engine;

namespace {

// Adds to the fixture a face picture with a known top and bottom, and two ways to look at the
// result: where a slot lies on the screen and which particle systems are alive.
class DressUpSceneTest : public DressFixture {
protected:
    // A 512 x 512 face as the make-up table's finish leaves it: an upright picture, red in its
    // top half and blue in its bottom half.
    static Sprite* paintedFace()
    {
        // Four bytes per pixel, rows one after another from the top. The pixel at x = 2, y = 1
        // starts at (1 * 512 + 2) * 4 = 2056.
        std::vector<unsigned char> rgba(512 * 512 * 4);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                unsigned char* p = &rgba[(static_cast<size_t>(y) * 512 + x) * 4];
                const bool top = y < 256; // row 0 is the top row of a picture
                p[0] = top ? 255 : 0;
                p[1] = 0;
                p[2] = top ? 0 : 255;
                p[3] = 255;
            }
        }
        // The RefPtr lets go of the image when the function returns; by then the texture has been
        // created from it and the sprite uses only the texture.
        RefPtr<Image> image(Image::create());
        image->initWithRawData(rgba.data(), rgba.size(), 512, 512, 8, true);
        Texture2D* texture = Texture2D::createWithImage(image.get());
        return texture ? Sprite::createWithTexture(texture) : nullptr;
    }

    static Vec2 quadCentre(DressUpScene* scene, const std::string& slot)
    {
        const float* q = model(scene)->findSlot(slot)->quad;
        // The quad is four x, y pairs, and the mean of its corners is the centre even when the
        // slot is turned: (0,0), (10,0), (10,4), (0,4) give (5,2). The slot has to exist on the
        // model.
        return Vec2((q[0] + q[2] + q[4] + q[6]) / 4.f, (q[1] + q[3] + q[5] + q[7]) / 4.f);
    }

    // Looks only at direct children of the content layer. A sparkle that has removed itself is no
    // longer found, so the size of the result is the number still alive.
    static std::vector<ParticleSystem*> sparkles(DressUpScene* scene)
    {
        std::vector<ParticleSystem*> found;
        for (Node* child : scene->getContentLayer()->getChildren()) {
            if (auto* p = dynamic_cast<ParticleSystem*>(child)) found.push_back(p);
        }
        return found;
    }
};

TEST_F(DressUpSceneTest, ThePaintedFaceShowsUprightOnTheModelAndReplacesTheBrows)
{
    Sprite* face = paintedFace();
    ASSERT_NE(face, nullptr);
    // Has to come before the entry, which dresses the model from GameData; the next test enters
    // without a face and gets a blank slot.
    GameData::getInstance()->setMakeUpSprite(face);
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(showsBlank(scene, "eyebrow1_2"));

    // The face slot is 512 units at the head's 0.4 scale; below the fringe and above the chin.
    const Vec2 centre = quadCentre(scene, "makeup");
    // The face is about 512 * 0.4 = 205 units high, so 30 above and 60 below the centre are both
    // well inside their halves. An upside-down face would swap the two colours.
    const Color4B upper = readDesignPixel(centre + Vec2(0.f, 30.f));
    const Color4B lower = readDesignPixel(centre - Vec2(0.f, 60.f));
    // Wide limits instead of exactly 255 and 0 leave room for filtering and rounding, yet still
    // tell red from blue.
    EXPECT_GT(upper.r, 200);
    EXPECT_LT(upper.b, 60);
    EXPECT_GT(lower.b, 200);
    EXPECT_LT(lower.r, 60);
}

TEST_F(DressUpSceneTest, WithoutAPaintedFaceTheFaceSlotIsBlankAndTheBrowsStay)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(showsBlank(scene, "makeup"));
    EXPECT_EQ(shownPicture(scene, "eyebrow1_2"), "animation/dress/eyebrow1_2.png");
}

TEST_F(DressUpSceneTest, EachCategoryBoxOpensItsGridAndReturnBringsTheListBack)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getCategoryList()->isVisible());
    // One scene serves all the categories, so each pass has to end with the list back in view and
    // at its top, where openCategory() expects it.
    for (const char* category : DressUpScene::kCategories) {
        SCOPED_TRACE(category);
        openCategory(scene, category);
        // Counted from the folder, so a new icon needs no change here. The check that follows
        // keeps an empty folder from passing as 0 icons in a grid of 0 items.
        const int icons = FileUtility::getImgFileCount(std::string("content/makeup/") + category + "/icon");
        ASSERT_GT(icons, 0);
        EXPECT_TRUE(scene->getGrid()->isVisible());
        EXPECT_FALSE(scene->getCategoryList()->isVisible());
        EXPECT_EQ(scene->getItemAdapter()->getType(), category);
        EXPECT_EQ(static_cast<int>(scene->getGrid()->getItems().size()), icons);
        EXPECT_TRUE(findNode("return")->isVisible());
        EXPECT_FALSE(findNode("btn_down")->isVisible());
        auto* box = dynamic_cast<ui::CheckBox*>(findNode(category));
        ASSERT_NE(box, nullptr);
        // The box stays selected while its grid is open, although the list that holds it is
        // hidden.
        EXPECT_TRUE(box->isSelected());

        ASSERT_TRUE(tapNode("return"));
        // Waits out the table's slides and the list's scroll; a tap on the next box before that
        // could miss it or be ignored.
        step(kReturnSeconds);
        EXPECT_FALSE(scene->getGrid()->isVisible());
        EXPECT_TRUE(scene->getCategoryList()->isVisible());
        EXPECT_TRUE(findNode("btn_down")->isVisible());
    }
}

// Each case puts items on in order; then every part of the three garments shows what it says.
struct GarmentCase {
    const char* name;
    // The order matters: the last garment decides whether the dress or the separates are worn,
    // while earlier choices are remembered and can come back.
    std::vector<std::pair<const char*, long>> choices;
    bool useDress;
    std::map<std::string, std::string> shown; // slot -> picture ("" = the blank picture)
};

TEST_F(DressUpSceneTest, TheDressAndTheSeparatesExcludeEachOtherInEveryPart)
{
    // Each case enters anew; a player who rated the game is not asked again.
    GameData::getInstance()->setRateUs();
    // In the third case pants 4 go on, dress 1 takes them off, and jacket 3 takes the dress off
    // again. Pants 4 are still the chosen ones, so both of their parts return with the jacket. In
    // the second case no pants were chosen, so pants 1 are used.
    const std::vector<GarmentCase> cases = {
        {"a dress takes off every part of the jacket and the pants",
         {{"jacket", 2}, {"dress", 3}},
         true,
         {{"dress", "content/makeup/dress/3.png"}, {"dress_2", "content/makeup/dress/3_2.png"},
          {"jacket", ""}, {"jacket_2", ""}, {"jacket_3", ""}, {"pants", ""}, {"pants_2", ""}}},
        {"a jacket takes off the whole dress and brings pants 1 when none were chosen",
         {{"jacket", 2}},
         false,
         {{"dress", ""}, {"dress_2", ""}, {"jacket", "content/makeup/jacket/2.png"},
          {"jacket_2", "content/makeup/jacket/2_2.png"}, {"jacket_3", "content/makeup/jacket/2_3.png"},
          {"pants", "content/makeup/pants/1.png"}, {"pants_2", "content/makeup/pants/1_2.png"}}},
        {"a jacket after a dress brings back the chosen pants whole",
         {{"pants", 4}, {"dress", 1}, {"jacket", 3}},
         false,
         {{"dress", ""}, {"dress_2", ""}, {"jacket", "content/makeup/jacket/3.png"},
          {"jacket_2", "content/makeup/jacket/3_2.png"}, {"jacket_3", "content/makeup/jacket/3_3.png"},
          {"pants", "content/makeup/pants/4.png"}, {"pants_2", "content/makeup/pants/4_2.png"}}},
        {"pants after a dress bring back the chosen jacket whole",
         {{"jacket", 4}, {"dress", 2}, {"pants", 3}},
         false,
         {{"dress", ""}, {"dress_2", ""}, {"jacket", "content/makeup/jacket/4.png"},
          {"jacket_2", "content/makeup/jacket/4_2.png"}, {"jacket_3", "content/makeup/jacket/4_3.png"},
          {"pants", "content/makeup/pants/3.png"}, {"pants_2", "content/makeup/pants/3_2.png"}}},
    };
    for (const GarmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        DressUpScene* scene = enterWardrobe();
        ASSERT_NE(scene, nullptr);
        // chooseItem() reaches only the cells visible without scrolling, which is why no index in
        // the table is above 4.
        for (const auto& [category, index] : c.choices) chooseItem(scene, category, index);
        EXPECT_EQ(GameData::getInstance()->getUseDress(), c.useDress);
        for (const auto& [slot, picture] : c.shown) {
            // Slots that should be empty are compared with the blank picture, since a garment is
            // taken off by showing that picture and not by clearing the slot.
            EXPECT_EQ(shownPicture(scene, slot), picture.empty() ? DressUpScene::kBlank : picture) << slot;
        }
        // The next case starts from a fresh run.
        GameData::getInstance()->toMapClear();
        GameData::getInstance()->initAllDatas();
    }
}

TEST_F(DressUpSceneTest, EveryPartPutOnSparklesAtItsSlotAndTheSparklesGoAway)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    openCategory(scene, "jacket");
    std::vector<Vec2> centres;
    // Taken before the tap, while the slots still have their entry pictures. The sparkles are
    // matched with them by position in the list, so they have to be added in the order of the
    // parts.
    for (const char* slot : {"jacket", "jacket_2", "jacket_3"}) centres.push_back(quadCentre(scene, slot));
    tap(cellCentre(scene, 2));
    std::vector<ParticleSystem*> shown = sparkles(scene);
    ASSERT_EQ(shown.size(), 3u) << "one per jacket part";
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->getLocalZOrder(), DressUpScene::kSparkleZ);
        EXPECT_NEAR(shown[i]->getPosition().x, centres[i].x, 1.f);
        EXPECT_NEAR(shown[i]->getPosition().y, centres[i].y, 1.f);
    }
    // Longer than a sparkle lasts. The content layer also has to be free of them before the hair
    // is tapped, or the count of one below would include leftovers.
    step(2.5f);
    EXPECT_TRUE(sparkles(scene).empty()) << "each sparkle removes itself when it ends";

    // Hair item 7 is one picture: the back hair is taken off and does not sparkle.
    openCategory(scene, "hair");
    // Item 7 is outside the first four cells, so the grid is scrolled to its end and given two
    // frames before the cell is looked up. For a cell that does not exist cellCentre() gives (-1,
    // -1), and the tap would hit nothing.
    scene->getGrid()->setContentOffset(scene->getGrid()->getMaxOffset());
    stepFrames(2);
    tap(cellCentre(scene, 7));
    EXPECT_EQ(sparkles(scene).size(), 1u);
    EXPECT_EQ(shownPicture(scene, "hair"), "content/makeup/hair/7.png");
    EXPECT_TRUE(showsBlank(scene, "hair_2"));
}

TEST_F(DressUpSceneTest, ChoicesStayInGameDataAgainstAReEntryAndTheMapResetsThem)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    chooseItem(scene, "hair", 3);
    chooseItem(scene, "jacket", 2);
    chooseItem(scene, "shoes", 2);
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getSaveMakeIndex("hair"), 3);
    EXPECT_EQ(data->getSaveMakeIndex("jacket"), 2);
    EXPECT_EQ(data->getSaveMakeIndex("shoes"), 2);
    // Putting on the jacket cleared the flag. It is checked here so that its return to true after
    // the next entry is a real change.
    EXPECT_FALSE(data->getUseDress());

    // Coming back without the map (as from the make-up table): the choices are worn again, but
    // every entry starts from the dress.
    scene = enterWardrobe();
    // The pointer now belongs to the newly entered scene; the former one must not be used any
    // more.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(shownPicture(scene, "hair"), "content/makeup/hair/3.png");
    EXPECT_EQ(shownPicture(scene, "shoes"), "content/makeup/shoes/2.png");
    // Dress 1 hides the jacket chosen earlier, while hair and shoes, which do not compete with the
    // dress, are worn as they were.
    EXPECT_EQ(shownPicture(scene, "dress"), "content/makeup/dress/1.png");
    EXPECT_TRUE(showsBlank(scene, "jacket"));
    EXPECT_TRUE(data->getUseDress());
    EXPECT_EQ(data->getSaveMakeIndex("hair"), 3);

    // The bar's map button (behind its question) leads to the map, which resets the outfit.
    ASSERT_TRUE(tapNode("btn_map"));
    // Gives the question time to appear before its yes button is tapped.
    step(1.f);
    ASSERT_TRUE(tapNode("btn_yes"));
    // waitFor() skips frames in which a transition runs, so the choices below are read only once
    // the map is the running scene.
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_EQ(data->getSaveMakeIndex("hair"), GameData::kNoChoice);
    // The reset values differ: hair goes back to no choice and later shows the skeleton's own
    // picture, while the dress goes back to item 1.
    EXPECT_EQ(data->getSaveMakeIndex("dress"), 1);

    // Back through the map's wardrobe place.
    GameController::getInstance()->enterDressupScene(true);
    stepFrames(2);
    // No entry time is added here as in enterWardrobe(), because the checks only read pictures and
    // tap nothing.
    scene = waitFor<DressUpScene>("DressUpScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(shownPicture(scene, "hair"), "animation/dress/hair.png");
    EXPECT_EQ(shownPicture(scene, "dress"), "content/makeup/dress/1.png");
    EXPECT_EQ(SceneController::getInstance()->getPreModule(), kModuleMap);
}

TEST_F(DressUpSceneTest, FiveQuickItemsGiveOnePraiseLineASecondAfterTheFirstAndThreeGiveNone)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    openCategory(scene, "necklace");
    for (long index : {1, 2, 3}) tap(cellCentre(scene, index));
    // Just past the check that runs 1 s after the first item. Three items are too few for praise.
    step(1.1f);
    for (const std::string& line : scene->getVoiceLines()) EXPECT_FALSE(effectPlayed(line)) << line;
    EXPECT_EQ(scene->getChangeCount(), 3) << "the count waits for the next check";

    // The second 1 is a repeat of an earlier item and still counts: changes are counted, not
    // different items.
    for (long index : {1, 2, 3, 4, 1}) tap(cellCentre(scene, index));
    // The check runs 1 s after the first of these: 3 + 5 items.
    step(0.9f);
    int playing = 0;
    for (const char* line : {"fantastic", "cool", "Great_choice", "Adorable", "awesome"}) {
        // Each line that was started adds one. Which of the five is played is left open; the sum
        // of 1 below only demands that it is a single one.
        playing += effectPlayed(std::string("sounds/make/") + line + ".mp3");
    }
    EXPECT_EQ(playing, 1);
    // Praise sets the count back to zero, unlike the earlier check without praise, which left it
    // at 3.
    EXPECT_EQ(scene->getChangeCount(), 0);
}

TEST_F(DressUpSceneTest, WhileTheTableSlidesTheBoxesAndPanelButtonsAreIgnored)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(tapNode("btn_down"));
    // "out" runs for 20 frames; a box tapped meanwhile opens nothing.
    ASSERT_TRUE(tapNode("jacket"));
    step(1.5f);
    // No category has been opened since the entry, so an empty type shows that the tap did
    // nothing. The true result of tapNode() alone does not say that the box reacted.
    EXPECT_EQ(scene->getItemAdapter()->getType(), "");
    EXPECT_TRUE(findNode("btn_up")->isVisible());
    EXPECT_FALSE(findNode("btn_down")->isVisible());

    ASSERT_TRUE(tapNode("btn_up"));
    // Longer than the 20-frame slide, so the table is at rest and the same box that was ignored
    // before now opens its grid.
    step(0.6f);
    EXPECT_TRUE(findNode("btn_down")->isVisible());
    ASSERT_TRUE(tapNode("jacket"));
    step(kCategorySeconds);
    EXPECT_EQ(scene->getItemAdapter()->getType(), "jacket");
}

TEST_F(DressUpSceneTest, TheNextButtonGoesOnOnceAndNotWhileACategoryChoiceLocksTheScreen)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    LoadingCoverWatch change;
    ASSERT_TRUE(tapNode("dress"));
    // Two frames are enough to start the category choice and far fewer than it takes, so the next
    // tap falls inside the lock.
    stepFrames(2);
    ASSERT_TRUE(tapNode("btn_next"));
    stepFrames(2);
    change.note();
    EXPECT_TRUE(change.covers.empty()) << "the lock swallows the touch";
    // Lets the lock from the category choice run out; the same button then has to work.
    step(1.2f);
    ASSERT_TRUE(tapNode("btn_next"));
    EXPECT_TRUE(effectPlayed("sounds/ui/Notification_blip.mp3"));
    // The watch is asked after every frame, because a second change starting in between could be
    // missed by one look at the end.
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        change.note();
    }
    EXPECT_EQ(change.covers.size(), 1u) << "one change to the nail salon";
}

TEST_F(DressUpSceneTest, EntryPlaysTheMusicAndTheGuideAndTellsTheHost)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(AudioEngine::getInstance()->getRecord().musicPath, "sounds/bg/dress up, firework.mp3");
    // Only the start of the record is compared, which leaves any further arguments open; the size
    // makes sure that one entry sends one event.
    EXPECT_EQ(host::recordsStartingWith("AnalyticsCenterJni.sendScreenEvent(parlor2.0_core_dressup").size(), 1u);
    EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModuleDressUp);
    EXPECT_TRUE(findNode("btn_down")->isVisible()) << "the table is in after the entry";
    EXPECT_FALSE(findNode("btn_up")->isVisible());
    // Nothing has been tapped yet: the entry itself records dress 1 as the choice.
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("dress"), 1);
    // The optional accessories and the separates start out blank, every part of them, because the
    // entry puts on the dress.
    for (const char* slot : {"contact_lens", "headwear", "earrings", "necklace", "jacket", "jacket_2", "jacket_3",
                             "pants", "pants_2"}) {
        EXPECT_TRUE(showsBlank(scene, slot)) << slot;
    }
}

TEST_F(DressUpSceneTest, ACategoryWithoutIconsKeepsTheListAndIgnoresItemClicks)
{
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    // Called directly on the scene, since no box on the list leads to this category and a tap
    // could not reach it.
    scene->changeGridData("socks");
    scene->showGrid();
    EXPECT_TRUE(logContains("----------NO GRID DATA------"));
    EXPECT_FALSE(scene->hasGridData());
    EXPECT_TRUE(scene->getCategoryList()->isVisible());
    // Read beforehand so that the comparison holds whatever value GameData gives for a category
    // without a choice.
    const long before = GameData::getInstance()->getSaveMakeIndex("socks");
    // The grid stays hidden and has no cell to tap, so the click is handed over directly.
    scene->itemClick(scene->getGrid(), 1);
    EXPECT_EQ(GameData::getInstance()->getSaveMakeIndex("socks"), before);
}



TEST_F(DressUpSceneTest, TheScorePictureOutlivesItsFrameAndTheThumbnailsShowTheModelsDress)
{
    // Set before the entry, so that the scene and its thumbnails work with model 2 from the start.
    GameData::getInstance()->setModelId(2);
    DressUpScene* scene = enterWardrobe();
    ASSERT_NE(scene, nullptr);
    Texture2D* score = scene->scoreAfterImg();
    ASSERT_NE(score, nullptr);
    stepFrames(3);
    // Held by the screen: still the window's size after the autorelease pool drained.
    EXPECT_EQ(score->getPixelsWide(), 640);
    EXPECT_EQ(score->getPixelsHigh(), 960);

    scene->initThumbnails();
    stepFrames(1);
    // With model 2 only dress2 is visible; dress1, dress3, dress4 and all four makeup nodes are
    // hidden.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(findNode("makeup" + std::to_string(i))->isVisible()) << i;
        EXPECT_EQ(findNode("dress" + std::to_string(i))->isVisible(), i == 2) << i;
    }
}

} // namespace
