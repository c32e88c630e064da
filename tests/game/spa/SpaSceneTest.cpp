// The spa as a player arrives in it and leaves it: what the face and the pager show at first,
// its music, guide, adverts and screen event, the back key it swallows, the way from the map's
// spa place, and the finishing tool that goes on to the make-up table once, however often
// it is tapped.
#include "game/spa/SpaFixture.h"

#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "manage/GameController.h"
#include "manage/SceneController.h"
#include "myComponent/CycleScrollView.h"
#include "scene/MakeUpScene.h"

#include "host/jvm/HostControl.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using namespace engine;

namespace {

class SpaSceneTest : public SpaFixture {};

TEST_F(SpaSceneTest, ArrivalShowsHerFaceWithOpenEyesAndThePagerOnItsFirstPage)
{
    EXPECT_FLOAT_EQ(alpha("close_eyes"), 0.f);
    EXPECT_FLOAT_EQ(alpha("water_drop"), 0.f);
    EXPECT_FLOAT_EQ(alpha("facial_mask"), 0.f);
    EXPECT_FLOAT_EQ(alpha("blotted"), 1.f);
    for (int pimple = 1; pimple <= 5; ++pimple) EXPECT_EQ(_spa->getPimpleState(pimple), 0);

    ToolPageControl* pager = _spa->getPager();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getPageCount(), 7);
    EXPECT_EQ(pager->getCurPageIndex(), 1);
    EXPECT_EQ(_spa->getCurPage(), 1);
    EXPECT_EQ(pager->getDots().size(), 7u);
    const int perPage[] = {4, 2, 2, 2, 3, 2, 3};
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        EXPECT_NE(tool(page, perPage[page - 1]), nullptr);
        EXPECT_EQ(tool(page, perPage[page - 1] + 1), nullptr);
    }
    EXPECT_EQ(ToolManager::getInstance()->getTools().size(), 18u);
    // The first page's tools stand in the pager on the dressing table, below the face.
    const Vec2 first = tool(1, 1)->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_GT(first.y, 100.f);
    EXPECT_LT(first.y, slotCentre("face").y - 200.f);
    EXPECT_NE(findNode("make_table"), nullptr);

    EXPECT_EQ(AudioEngine::getInstance()->getCurrentMusic(), SpaScene::kMusic);
    EXPECT_TRUE(logContains("what !!!!!!!!"));
    EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModuleSpa);
    EXPECT_EQ(host::recordsStartingWith("AnalyticsCenterJni.sendScreenEvent(parlor2.0_core_spa").size(), 1u);
}

TEST_F(SpaSceneTest, TheBackKeyChangesNothing)
{
    backKey();
    step(0.5f);
    EXPECT_EQ(popupsShown(), 0);
    EXPECT_EQ(settled<SpaScene>("SpaScene"), _spa);
}

TEST_F(SpaSceneTest, TheFinishingToolGoesToTheMakeUpTableOnceEvenWhenTappedTwice)
{
    turnTo(7);
    Tool* finish = tool(7, 3);
    ASSERT_NE(finish, nullptr);
    // A tap on another tool of the page goes nowhere.
    tap(tool(7, 2)->convertToWorldSpaceAR(Vec2::ZERO));
    step(0.5f);
    noteLoading();
    EXPECT_TRUE(loadingCovers.empty());

    const Vec2 at = finish->convertToWorldSpaceAR(Vec2::ZERO);
    tap(at);
    EXPECT_TRUE(effectPlaying("sounds/ui/Notification_blip.mp3"));
    step(0.1f);
    tap(at);
    ASSERT_NE(waitFor<MakeUpScene>("MakeUpScene"), nullptr);
    EXPECT_EQ(loadingCovers.size(), 1u) << "one change to the make-up table";
}

TEST_F(SpaSceneTest, LeavingStopsTheMusicAndTheEffects)
{
    GameController::getInstance()->enterMapScene(false);
    stepFrames(2);
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_NE(AudioEngine::getInstance()->getCurrentMusic(), SpaScene::kMusic);
    EXPECT_FALSE(effectPlaying("sounds/guide/spa guide.mp3"));
}

class SpaFromTheMapTest : public StoryMapFixture {};

TEST_F(SpaFromTheMapTest, TheMapsSpaPlaceLeadsIntoTheSpa)
{
    MapScene::_isFirst = false; // no opening pan
    GameController::getInstance()->enterMapScene(false);
    stepFrames(2);
    MapScene* map = waitFor<MapScene>("MapScene");
    ASSERT_NE(map, nullptr);
    step(0.5f);
    const Rect box = map->getSkeletonBoundingBox(map->getPlaces()[0]);
    Node* container = map->getStrip()->getContainer();
    const Vec2 centre = container->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    tap(Vec2(std::max(centre.x, 20.f), centre.y));
    SpaScene* spa = waitFor<SpaScene>("SpaScene");
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(SceneController::getInstance()->getPreModule(), kModuleMap);
}

} // namespace
