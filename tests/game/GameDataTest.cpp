/*
 * Checks the state objects GameData and HairDataContral, first by their stored values and then by
 * what those values paint on a model. The value tests set a field and read it back through its
 * getter or the log. The model tests write one-colour pictures under the test's temporary folder,
 * let GameData dress a bone-armature or skeleton model, step a frame and compare the pixel where
 * the part stands. The order matters: the pictures must be written before the dressing call, and a
 * frame must be drawn before a colour is read.
 */
#include "support/TestApp.h"

#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "util/SpineUtils.h"

#include "SpineTestModel.h"

#include "engine/armature/ArmatureTestFiles.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <map>

using namespace engine;
using spinetest::sameColour;

namespace {
// A state object as a fresh run makes it.
struct FreshGameData : GameData {};
// The tests build local objects of these types instead of using a shared instance, so a choice
// stored in one test is not carried by the object into the next.
struct FreshHair : HairDataContral {};
} // namespace

using GameDataTest = AppFixture;

TEST_F(GameDataTest, FreshRunHasTheDefaultOutfit)
{
    FreshGameData data;
    // The whole map is compared, so an extra default part fails the test just as a wrong index
    // does.
    std::map<std::string, long> expected{{"bottoms", 0}, {"dress", 2}, {"top", 0}};
    EXPECT_EQ(data.getMakeUpDatas(), expected);
    EXPECT_EQ(data.getSaveMakeIndex("dress"), 2);
    // 0xffff is the answer for a part with no entry at all. It differs from 0, which is an entry
    // with nothing chosen, as bottoms and top have here.
    EXPECT_EQ(data.getSaveMakeIndex("jacket"), 0xffff);
    EXPECT_EQ(data.getHairName(), "1");
    EXPECT_EQ(data.getHairTarget(), 1);
    EXPECT_EQ(data.getDressTypeIndex("any"), -1);
    EXPECT_TRUE(logContains("save==========dress==2"));
}

TEST_F(GameDataTest, PartAndItsBVariantExcludeEachOther)
{
    FreshGameData data;
    data.setMakeUpData("h_eye", 4);
    // Setting one of the pair puts the other to 0 but keeps its entry, which is why the next line
    // reads 0 and not 0xffff. The two lines after it check the opposite direction.
    data.setMakeUpData("h_eye_b", 3);
    EXPECT_EQ(data.getSaveMakeIndex("h_eye"), 0);
    data.setMakeUpData("h_eye", 2);
    EXPECT_EQ(data.getSaveMakeIndex("h_eye_b"), 0);
    data.setMakeUpData("jacket", 1);
    // Separates do not clear the dress from the record: both stay stored, and the use-dress flag
    // picks which are painted (see the skeleton test below).
    EXPECT_EQ(data.getSaveMakeIndex("dress"), 2);
    data.setMakeUpData("lip", 1);
    EXPECT_EQ(data.getSaveMakeIndex("lip_b"), 0xffff) << "an absent partner is not inserted";
    // A name with "_b" inside is a part of its own, not a variant.
    data.setMakeUpData("x_band", 5);
    // This name ends in "_b", so it clears x_band from 5 to 0. x_band only contains "_b"; cutting
    // its last two characters would give "x_ba", and the check below makes sure no entry of that
    // name exists.
    data.setMakeUpData("x_band_b", 1);
    EXPECT_EQ(data.getSaveMakeIndex("x_band"), 0);
    EXPECT_EQ(data.getSaveMakeIndex("x_ba"), 0xffff);
}

TEST_F(GameDataTest, MapClearRestoresTheDressAndReleasesThePaintedFace)
{
    FreshGameData data;
    Node* face = Node::create();
    // The test's own hold keeps the face alive after the state object lets go, so its count can
    // still be read at the end.
    face->retain();
    const auto held = face->getReferenceCount();
    data.setMakeUpSprite(face);
    data.setMakeUpSprite(face);
    EXPECT_EQ(face->getReferenceCount(), held + 1) << "the same face is held once";
    data.toMapClear();
    // The clear replaces the whole record: bottoms and top lose their entries, dress goes from 2
    // to 1, and jacket and pants appear at 1.
    std::map<std::string, long> expected{{"dress", 1}, {"jacket", 1}, {"pants", 1}};
    EXPECT_EQ(data.getMakeUpDatas(), expected);
    EXPECT_TRUE(data.getUseDress());
    EXPECT_EQ(data.getMakeUpSprite(), nullptr);
    EXPECT_EQ(face->getReferenceCount(), held);
    face->release();
}

TEST_F(GameDataTest, RateUsComesOnEveryFourthEntryUntilRated)
{
    FreshGameData data;
    std::vector<bool> answers;
    for (int i = 0; i < 8; ++i) {
        // Each call counts as one entry, and the question after it depends on that count: entries
        // 4 and 8 answer true, the other six false.
        data.setInModeule();
        answers.push_back(data.isShouldRateUs());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    data.setRateUs();
    // These are entries 9 to 13. Entry 12 would be the next fourth one, so five rounds are enough
    // to show that rating stops the prompt.
    for (int i = 0; i < 5; ++i) {
        data.setInModeule();
        EXPECT_FALSE(data.isShouldRateUs());
    }
}

TEST_F(GameDataTest, HairRecordSetters)
{
    FreshGameData data;
    // The target comes from the folder name in the path. gradual_change1 gives 3, the same target
    // that paints from gradual_change2 in the hair picture test below.
    data.setHairTargetData("content/hair/gradual_change1");
    EXPECT_EQ(data.getHairTarget(), 3);
    data.setHairData("style", 3);
    data.setHairData("index", 2);
    // An unknown key is dropped: the 9 turns up in neither the style nor the index.
    data.setHairData("other", 9);
    EXPECT_EQ(data.getHairStyle(), 3);
    EXPECT_EQ(data.getHairIndex(), 2);
    data.initHairData();
    EXPECT_EQ(data.getHairStyle(), 1);
}

TEST_F(GameDataTest, HairDefaultsAndRivalColours)
{
    FreshHair hair;
    HairPiece p = hair.getOnePieceHair(0);
    EXPECT_EQ(p.style, 6);
    EXPECT_EQ(p.length, 1);
    EXPECT_EQ(hair.getFixHairData().style, 2);
    EXPECT_FALSE(hair.getIsUse5Piece());
    EXPECT_EQ(hair.getPureColorOne(0), Vec3(-125.f, 0.f, 8.f));
    EXPECT_EQ(hair.getPickColorOne(5), Vec3(135.f, -13.f, 12.f));

    // Within a piece the grade colour and the colourful value exclude each other and the later
    // call wins, while the pick colour stays out of it. After 4, 7 and 5 the piece holds grade 0,
    // pick 7 and colourful 5. A pure colour then clears the colourful value as well.
    hair.set5PieceGradeColor(2, 4);
    hair.set5PiecePickColor(2, 7);
    hair.set5PieceColorful(2, 5);
    p = hair.getOnePieceHair(2);
    EXPECT_EQ(p.gradeColor, 0);
    EXPECT_EQ(p.colorful, 5);
    EXPECT_EQ(p.pickColor, 7);
    hair.set5PiecePureColor(2, 3);
    p = hair.getOnePieceHair(2);
    EXPECT_EQ(p.colorful, 0);
    EXPECT_EQ(p.pureColor, 3);

    // The fixed hair follows the same rule, tried here in the opposite order: the grade colour set
    // last clears the colourful value 2.
    hair.setFixColorful(2);
    hair.setFixGradeColor(1);
    EXPECT_EQ(hair.getFixHairData().colorful, 0);
    EXPECT_EQ(hair.getFixHairData().gradeColor, 1);

    // Entering the map switches to the five-piece hair and starts the pieces over, so the pure
    // colour 3 set above is gone.
    hair.initInMap();
    EXPECT_TRUE(hair.getIsUse5Piece());
    EXPECT_EQ(hair.getOnePieceHair(2).pureColor, 0);
}

TEST_F(GameDataTest, HairIndexesOutOfRangeAreRefused)
{
    FreshHair hair;
    // The setter ignores an index outside the pieces on either side, and reading piece 5 gives a
    // record with style 0, not the 9.
    hair.set5PieceStyle(5, 9);
    hair.set5PieceStyle(-1, 9);
    EXPECT_EQ(hair.getOnePieceHair(5).style, 0);
    // The colours have ranges of their own: pick colour 5 is a real colour in the test above,
    // although 5 is not a valid piece. Outside its range a colour getter answers with a default
    // Vec3.
    EXPECT_EQ(hair.getPureColorOne(6), Vec3());
    EXPECT_EQ(hair.getPickColorOne(-1), Vec3());
    EXPECT_TRUE(logContains("does not exist"));
}

// --- bone-armature models ------------------------------------------------------------------

namespace {
// Both colours passed to the helper are the same, so the picture is plain and it does not matter
// which of its pixels is read back. dir and path are joined as they stand, so dir must end with a
// slash.
void writePicture(const std::string& dir, const std::string& path, const Color4B& colour)
{
    spinetest::writePicture(dir + path, colour, colour);
}

const Color4B kGreen(0, 255, 0, 255), kYellow(255, 255, 0, 255), kWhite(255, 255, 255, 255),
    kCyan(0, 255, 255, 255), kMagenta(255, 0, 255, 255);

// The model "doll": one bone per worn part, 100 apart along x, each showing the sheet's red
// square until dressed.
std::string dollDocument()
{
    using armaturetest::bone;
    return armaturetest::document("doll",
                                  {bone("dress_1_1", "", 0, 0), bone("dress_2_2", "", 100, 0),
                                   bone("contact_lens_1", "", 200, 0), bone("lip_1", "", 300, 0),
                                   bone("necklace_1", "", 400, 0)},
                                  {});
}

// Gives each test a running scene to hang its doll on and makes files in the temporary folder
// loadable by relative path.
class GameDataArmatureTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir(), true);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The manager is shared, so the armature data would outlive the test. It is removed while
        // the app is still up, and the next test reads its own file.
        ArmatureDataManager::getInstance()->removeAll();
        GameDataTest::TearDown();
    }
    // Writes the model (with its sheet) at tempDir()/folder/name and loads it by the path the
    // game passes.
    Armature* loadDoll(const std::string& folder = "", const std::string& name = "doll.ExportJson")
    {
        std::filesystem::create_directories(tempDir() + folder);
        armaturetest::writeFile(tempDir() + folder, name, dollDocument());
        // The file is written by its full path but loaded by the relative one, which the search
        // path resolves. The armature is then created by the name inside the document, "doll",
        // whatever the file is called.
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(folder + name));
        Armature* doll = Armature::create("doll");
        // With the doll at x 100 and its bones 100 apart, the parts stand at x 100, 200, 300, 400
        // and 500, each with a pixel of its own to read.
        doll->setPosition(Vec2(100, 480));
        return doll;
    }
    // The picture a bone shows now, by its colour on screen.
    Color4B shownOn(Armature* doll, const std::string& bone)
    {
        Bone* b = doll->getBone(bone);
        EXPECT_NE(b, nullptr) << bone;
        // Adding the bone's own offset to the doll's position is enough because the bones have no
        // parent and the doll is neither scaled nor turned. A missing bone is reported above and
        // gives a default colour instead of a null access.
        return b ? readDesignPixel(doll->getPosition() + Vec2(b->getBoneData()->x, b->getBoneData()->y))
                 : Color4B();
    }
    Scene* scene = nullptr;
};

} // namespace

TEST_F(GameDataArmatureTest, SavedChoicesGoOnTheirBones)
{
    writePicture(tempDir(), "content/makeup/dress/2.png", kGreen);
    writePicture(tempDir(), "content/makeup/dress/2_2.png", kYellow);
    writePicture(tempDir(), "content/makeup/dress/93.png", kWhite);
    // Dresses come from content/makeup, while the face parts come from the folder passed to
    // initMakeToDress, here "looks".
    writePicture(tempDir(), "looks/h_eye_b/3.png", kCyan);
    writePicture(tempDir(), "looks/lip_b/2.png", kMagenta);
    const Color4B red(255, 0, 0, 255);

    // Dress 93 has no second half, here or in the asset pack (whose dresses all have one).
    struct Case {
        long dress;
        Color4B upper, lower;
    } cases[] = {{2, kGreen, kYellow}, {93, kWhite, red}};
    // Dress 2 has a picture for each half, so both bones change. Dress 93 has only the upper one,
    // so dress_2_2 must keep the sheet's red.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dress);
        FreshGameData data;
        data.setMakeUpData("dress", c.dress);
        // The picture folder keeps the "_b" but the bone does not: lip_b is painted on lip_1, and
        // h_eye_b on contact_lens_1.
        data.setMakeUpData("h_eye_b", 3);
        data.setMakeUpData("lip_b", 2);
        data.setMakeUpData("necklace", 4); // no picture: the bone keeps what it shows
        data.setMakeUpData("ring", 1);     // no bone for it
        Armature* doll = loadDoll();
        scene->addChild(doll);
        data.initMakeToDress(doll, "looks");
        stepFrames(1);
        EXPECT_TRUE(sameColour(shownOn(doll, "dress_1_1"), c.upper));
        EXPECT_TRUE(sameColour(shownOn(doll, "dress_2_2"), c.lower));
        EXPECT_TRUE(sameColour(shownOn(doll, "contact_lens_1"), kCyan));
        EXPECT_TRUE(sameColour(shownOn(doll, "lip_1"), kMagenta));
        EXPECT_TRUE(sameColour(shownOn(doll, "necklace_1"), red));
        // The whole picture, not the sheet frame's rectangle.
        auto* sprite = dynamic_cast<Sprite*>(doll->getBone("lip_1")->getDisplayRenderNode());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
        EXPECT_TRUE(logContains("looks/necklace/4.png"));
        // The next case puts its doll at the same place, so this one has to leave the scene or the
        // two would overlap under the pixel being read.
        doll->removeFromParent();
    }
    EXPECT_TRUE(logContains("======dress == 2=="));
}

TEST_F(GameDataArmatureTest, NoModelIsRefused)
{
    FreshGameData data;
    // The refusal is logged as a failed assertion and the call returns, so the test can go on to
    // read the log.
    data.initMakeToDress(nullptr, "looks");
    EXPECT_TRUE(logContains("Assert failed"));
    EXPECT_TRUE(logContains("initMakeToDress"));
}

TEST_F(GameDataArmatureTest, KeptArmatureIsHeldOnceAndMovesBetweenNodes)
{
    Armature* doll = loadDoll();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->addChild(doll);
    doll->retain();
    const auto held = doll->getReferenceCount();
    {
        // The block ends the object's life before the last count. Setting the same armature twice
        // must add one hold, not two, or the count would not come back to its starting value.
        FreshGameData data;
        data.setGameArmature(doll);
        data.setGameArmature(doll);
        EXPECT_EQ(data.getGameArmature(), doll);
        EXPECT_EQ(doll->getReferenceCount(), held + 1);

        data.showArmatureInNode(second);
        EXPECT_EQ(doll->getParent(), second);
        // A null target leaves the armature under its present parent; it is not taken off the
        // stage.
        data.showArmatureInNode(nullptr);
        EXPECT_EQ(doll->getParent(), second);
    }
    EXPECT_EQ(doll->getReferenceCount(), held) << "a state object that goes lets its armature go";
    doll->release();

    FreshGameData empty;
    empty.showArmatureInNode(second); // nothing kept: nothing happens
    // The one child is the doll moved here earlier, so the empty object has neither added nor
    // removed anything.
    EXPECT_EQ(second->getChildrenCount(), 1u);
}

TEST_F(GameDataArmatureTest, ClearAllDataLetsGoOfTheKeptObjectsAndTheDressFile)
{
    const std::string dressFile = "studio/animation/dress/dress_hair.ExportJson";
    // The model is loaded under the very path that clearAllData is expected to unload, so the file
    // check below has something to lose.
    Armature* doll = loadDoll("studio/animation/dress/", "dress_hair.ExportJson");
    ASSERT_NE(doll->getBone("lip_1"), nullptr);
    EXPECT_TRUE(ArmatureDataManager::getInstance()->isFileLoaded(dressFile));
    Sprite* sign = Sprite::create();
    scene->addChild(doll);
    scene->addChild(sign);
    doll->retain();
    sign->retain();
    // Storing adds one hold, and clearing drops both that one and the scene's. The expected count
    // is therefore one less than now, with the test's own hold keeping the node alive.
    const auto dollHeld = doll->getReferenceCount() - 1; // less the scene's
    const auto signHeld = sign->getReferenceCount() - 1;

    FreshGameData data;
    data.setGameArmature(doll);
    data.setSignSprite(sign);
    data.setModelId(2);
    data.setDressTypeIndex("long", 3);
    data.clearAllData();

    EXPECT_EQ(data.getGameArmature(), nullptr);
    EXPECT_EQ(data.getSignSprite(), nullptr);
    EXPECT_EQ(doll->getParent(), nullptr);
    EXPECT_EQ(sign->getParent(), nullptr);
    EXPECT_EQ(doll->getReferenceCount(), dollHeld);
    EXPECT_EQ(sign->getReferenceCount(), signHeld);
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded(dressFile));
    EXPECT_EQ(data.getModelId(), 0);
    EXPECT_EQ(data.getDressTypeIndex("long"), -1);
    doll->release();
    sign->release();
}

// --- skeleton models -----------------------------------------------------------------------

namespace {
// Puts a freshly loaded skeleton on a running scene for each test.
class GameDataSpineTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir(), true);
        model = spinetest::loadModel(tempDir());
        ASSERT_NE(model->findSlot("hair_1"), nullptr);
        Scene* scene = Scene::create();
        scene->addChild(model);
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The cleanup is a static call on shared state, so without it pictures swapped in by one
        // test would remain for the next.
        SpineUtils::clearDisplayTexs();
        GameDataTest::TearDown();
    }
    void picture(const std::string& path, const Color4B& colour)
    {
        spinetest::writePicture(tempDir() + path, colour, colour);
    }
    // The colour each slot shows after a frame.
    Color4B shownOn(const std::string& slot)
    {
        stepFrames(1);
        return readDesignPixel(spinetest::slotCentres().at(slot));
    }
    SkeletonAnimation* model = nullptr;
};
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);
} // namespace

TEST_F(GameDataSpineTest, SavedChoicesGoOnTheirSlotsWithTheDressOrTheSeparates)
{
    picture("content/makeup/dress/2.png", kGreen);
    picture("content/makeup/jacket/1.png", kYellow);
    picture("content/makeup/pants/1.png", kWhite);
    picture("content/makeup/top/1.png", kBlue);
    picture("content/makeup/h_eye_b/3.png", kCyan);

    struct Case {
        bool useDress;
        Color4B dress, jacket, pants;
    } cases[] = {{true, kGreen, kRed, kRed}, {false, kRed, kYellow, kWhite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useDress);
        // Each case needs an unpainted model, since slots painted by the first case would keep
        // their pictures in the second. The new one is added before the old one leaves because the
        // parent is reached through the old one.
        SkeletonAnimation* fresh = spinetest::loadModel(tempDir());
        model->getParent()->addChild(fresh);
        model->removeFromParent();
        model = fresh;
        FreshGameData data; // dress 2, bottoms 0, top 0
        data.setMakeUpData("jacket", 1);
        data.setMakeUpData("pants", 1);
        data.setMakeUpData("h_eye_b", 3);
        data.setMakeUpData("necklace", 2); // no slot for it
        data.setUseDress(c.useDress);
        // Here even h_eye_b is painted from content/makeup; the folder argument has no effect on
        // the result, unlike in the armature version.
        data.initMakeToDressSpine(model, "unused");
        EXPECT_TRUE(sameColour(shownOn("dress"), c.dress));
        EXPECT_TRUE(sameColour(shownOn("jacket"), c.jacket));
        EXPECT_TRUE(sameColour(shownOn("pants"), c.pants));
        EXPECT_TRUE(sameColour(shownOn("top"), kRed)) << "index 0 is nothing chosen";
        EXPECT_TRUE(sameColour(shownOn("contact_lens"), kCyan));
    }
    EXPECT_TRUE(logContains("slotName===contact_lens"));
    // The slot name is logged even for a part whose slot the model lacks, and the missing slot
    // does not stop the other parts.
    EXPECT_TRUE(logContains("slotName===necklace"));
}

TEST_F(GameDataSpineTest, HairRecordPicksTheHairPicture)
{
    picture("content/hair/hair_style0/1.png", kGreen);
    picture("content/hair/pure_color/11.png", kYellow);
    picture("content/hair/gradual_change2/4.png", kWhite);
    picture("content/hair/highlights/27.png", kCyan);
    struct Case {
        // The target picks the folder. Target 1 uses hair_style0 and target 3 joins both numbers
        // into the path, so style 2 and index 4 give gradual_change2/4.png. Targets 2 and 4 number
        // their pictures in rows of eight: (index - 1) x 8 + style.
        int target, style, index;
        Color4B shown;
    } cases[] = {
        {1, 1, 1, kGreen},  // the defaults: image 1 of hair_style0
        {2, 3, 2, kYellow}, // (2 - 1) x 8 + 3
        {3, 2, 4, kWhite},
        {4, 3, 4, kCyan},   // (4 - 1) x 8 + 3
        {2, 1, 9, kCyan},   // pure_color/65.png is missing: the hair stays
    };
    // One record and one model serve every case, so the order counts: the last case expects the
    // cyan that the fourth one left on the hair.
    FreshGameData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        data.setHairData("target", c.target);
        data.setHairData("style", c.style);
        data.setHairData("index", c.index);
        data.initHairTo(model);
        EXPECT_TRUE(sameColour(shownOn("hair_1"), c.shown));
    }
    EXPECT_TRUE(logContains("content/hair/pure_color/65.png"));
    // No expectation follows. The check is that the call returns without a model to paint.
    data.initHairTo(nullptr);
}
