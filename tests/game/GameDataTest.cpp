#include "support/TestApp.h"

#include "manage/GameData.h"
#include "manage/HairDataContral.h"

#include "engine/scene/Node.h"

#include <map>

using namespace engine;

namespace {
// A state object as a fresh run makes it.
struct FreshGameData : GameData {};
struct FreshHair : HairDataContral {};
} // namespace

using GameDataTest = AppFixture;

TEST_F(GameDataTest, FreshRunHasTheDefaultOutfit)
{
    FreshGameData data;
    std::map<std::string, long> expected{{"bottoms", 0}, {"dress", 2}, {"top", 0}};
    EXPECT_EQ(data.getMakeUpDatas(), expected);
    EXPECT_EQ(data.getSaveMakeIndex("dress"), 2);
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
    data.setMakeUpData("h_eye_b", 3);
    EXPECT_EQ(data.getSaveMakeIndex("h_eye"), 0);
    data.setMakeUpData("h_eye", 2);
    EXPECT_EQ(data.getSaveMakeIndex("h_eye_b"), 0);
    data.setMakeUpData("jacket", 1);
    EXPECT_EQ(data.getSaveMakeIndex("dress"), 2);
    data.setMakeUpData("lip", 1);
    EXPECT_EQ(data.getSaveMakeIndex("lip_b"), 0xffff) << "an absent partner is not inserted";
    // A name with "_b" inside is a part of its own, not a variant.
    data.setMakeUpData("x_band", 5);
    data.setMakeUpData("x_band_b", 1);
    EXPECT_EQ(data.getSaveMakeIndex("x_band"), 0);
    EXPECT_EQ(data.getSaveMakeIndex("x_ba"), 0xffff);
}

TEST_F(GameDataTest, MapClearRestoresTheDressAndReleasesThePaintedFace)
{
    FreshGameData data;
    Node* face = Node::create();
    face->retain();
    const auto held = face->getReferenceCount();
    data.setMakeUpSprite(face);
    data.setMakeUpSprite(face);
    EXPECT_EQ(face->getReferenceCount(), held + 1) << "the same face is held once";
    data.toMapClear();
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
        data.setInModeule();
        answers.push_back(data.isShouldRateUs());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    data.setRateUs();
    for (int i = 0; i < 5; ++i) {
        data.setInModeule();
        EXPECT_FALSE(data.isShouldRateUs());
    }
}

TEST_F(GameDataTest, HairRecordSetters)
{
    FreshGameData data;
    data.setHairTargetData("content/hair/gradual_change1");
    EXPECT_EQ(data.getHairTarget(), 3);
    data.setHairData("style", 3);
    data.setHairData("index", 2);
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

    hair.setFixColorful(2);
    hair.setFixGradeColor(1);
    EXPECT_EQ(hair.getFixHairData().colorful, 0);
    EXPECT_EQ(hair.getFixHairData().gradeColor, 1);

    hair.initInMap();
    EXPECT_TRUE(hair.getIsUse5Piece());
    EXPECT_EQ(hair.getOnePieceHair(2).pureColor, 0);
}

TEST_F(GameDataTest, HairIndexesOutOfRangeAreRefused)
{
    FreshHair hair;
    hair.set5PieceStyle(5, 9);
    hair.set5PieceStyle(-1, 9);
    EXPECT_EQ(hair.getOnePieceHair(5).style, 0);
    EXPECT_EQ(hair.getPureColorOne(6), Vec3());
    EXPECT_EQ(hair.getPickColorOne(-1), Vec3());
    EXPECT_TRUE(logContains("does not exist"));
}
