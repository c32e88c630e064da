// The story map as a player meets it: the first visit's locked pan and the pointing hand, the
// town creeping on its own and stopping under a finger, drags against taps, a tap on each place
// with its sound, its zoom and its screen, and what every build resets.
#include "game/story/StoryMapFixture.h"

#include "commonlayer/NodeKit.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/SceneController.h"
#include "myComponent/CycleScrollView.h"

#include "engine/armature/Armature.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "host/jvm/HostControl.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

class MapSceneTest : public StoryMapFixture {
protected:
    // A later visit creeps on during its 0.5 s fade-in: 100 units a second, and a tick more.
    static constexpr float kFadeInCreep = 52.f;

    // A new map through the scene flow (the one on stage, if any, gives way first).
    MapScene* enterMap()
    {
        GameController::getInstance()->enterMapScene(false);
        stepFrames(2);
        return waitFor<MapScene>("MapScene");
    }

    static ContainerScrollView* view(MapScene* map) { return map->getStrip()->getScrollView(); }
    static float offsetX(MapScene* map) { return view(map)->getContentOffset().x; }

    static bool locked()
    {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(NodeKit::kLockTag) != nullptr;
    }

    // The centre of the part of the place's hit box that is on screen, in world space.
    static Vec2 onScreenPoint(MapScene* map, int row)
    {
        const Rect box = map->getSkeletonBoundingBox(map->getPlaces()[static_cast<size_t>(row)]);
        Node* container = map->getStrip()->getContainer();
        const Vec2 low = container->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
        const Vec2 high = container->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
        const Size visible = Director::getInstance()->getVisibleSize();
        const float left = std::max(low.x, 0.f), right = std::min(high.x, visible.width);
        return Vec2((left + right) / 2.f, (low.y + high.y) / 2.f);
    }

    // Puts the place in the middle of the screen and draws a frame so its hit box is recorded.
    static void centreOn(MapScene* map, int row)
    {
        const float x = map->getPlaces()[static_cast<size_t>(row)]->getPositionX();
        view(map)->setContentOffset(Vec2(320.f - x, 0.f), false);
    }

    // Through the first visit's pan and the 5 s pause after it.
    MapScene* enterMapPastTheIntro()
    {
        MapScene* map = enterMap();
        if (map) step(7.f + MapScene::kEndPause + 0.2f);
        return map;
    }
};

TEST_F(MapSceneTest, FirstVisitPansLockedThenShowsTheHandAndTheSecondVisitDoesNot)
{
    MapScene* map = enterMap();
    ASSERT_NE(map, nullptr);
    const Vec2 end = view(map)->minContainerOffset();
    EXPECT_LT(end.x, -2000.f) << "the town is much wider than the screen";
    EXPECT_NEAR(offsetX(map), end.x, 1.f) << "the first visit opens at the town's far end";
    EXPECT_TRUE(locked());
    EXPECT_TRUE(map->isIntroRunning());
    ASSERT_NE(map->getHand(), nullptr);
    EXPECT_FALSE(map->getHand()->isVisible());

    step(0.4f);
    EXPECT_NEAR(offsetX(map), end.x, 1.f) << "the pan waits 0.45 s";
    step(1.f);
    EXPECT_GT(offsetX(map), end.x + 100.f) << "the pan runs towards the start";

    step(5.4f);
    EXPECT_TRUE(locked());
    EXPECT_FALSE(map->getHand()->isVisible());
    step(0.3f);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(map->isIntroRunning());
    EXPECT_TRUE(map->getHand()->isVisible());
    EXPECT_NEAR(offsetX(map), -250.f, 1.f);
    // The creeping waits 5 s after the pan.
    step(4.5f);
    EXPECT_NEAR(offsetX(map), -250.f, 1.f);
    step(1.f);
    EXPECT_LT(offsetX(map), -260.f);

    // Leave by the bar's home button (behind its question) and come back.
    ASSERT_TRUE(tapNode("btn_home"));
    step(1.f);
    ASSERT_TRUE(tapNode("btn_yes"));
    ASSERT_NE(waitFor<Node>("HomeScene"), nullptr);
    MapScene* again = enterMap();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isIntroRunning());
    EXPECT_FALSE(locked());
    step(8.f);
    EXPECT_FALSE(again->getHand()->isVisible());
    // No place was tapped: the strip shows the offset saved at the first visit, its far end.
    RefPtr<MapScene> second(again); // kept, so the next map cannot take its address
    MapScene* third = enterMap();
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third, again);
    EXPECT_NEAR(offsetX(third), end.x, kFadeInCreep);
}

TEST_F(MapSceneTest, TheTownCreepsToItsEndTurnsAndRestsFiveSecondsAtTheStart)
{
    MapScene* map = enterMapPastTheIntro();
    ASSERT_NE(map, nullptr);
    const float endX = map->getEndOffset().x;

    float before = offsetX(map);
    step(1.f);
    EXPECT_NEAR(before - offsetX(map), 100.f, 12.f) << "2 units every 0.02 s towards the end";

    view(map)->setContentOffset(Vec2(endX + 10.f, 0.f), false);
    step(0.2f);
    before = offsetX(map);
    step(0.5f);
    EXPECT_GT(offsetX(map), before) << "it turned at the end";

    view(map)->setContentOffset(Vec2(-20.f, 0.f), false);
    step(0.3f);
    const float resting = offsetX(map);
    EXPECT_NEAR(resting, -2.f, 0.5f) << "at the start: one step towards the end, then the rest";
    step(4.5f);
    EXPECT_FLOAT_EQ(offsetX(map), resting);
    step(1.f);
    EXPECT_LT(offsetX(map), resting - 20.f);
}

TEST_F(MapSceneTest, AFingerOnTheTownStopsTheCreepingAndACancelledTouchDoesNotStopItForGood)
{
    MapScene* map = enterMapPastTheIntro();
    ASSERT_NE(map, nullptr);
    const Vec2 empty(320.f, 90.f);

    touchBegan(empty);
    const float held = offsetX(map);
    step(1.f);
    EXPECT_FLOAT_EQ(offsetX(map), held);
    touchEnded(empty);
    step(1.f);
    EXPECT_LT(offsetX(map), held - 50.f) << "a tap on empty picture lets it go on";
    EXPECT_FALSE(map->isTapped());

    touchBegan(empty);
    touchCancelled(empty);
    const float after = offsetX(map);
    step(1.f);
    EXPECT_LT(offsetX(map), after - 50.f);
}

TEST_F(MapSceneTest, ADragWithAMoveOfMoreThanFiveUnitsIsNotATapButSmallMovesAre)
{
    MapScene* map = enterMapPastTheIntro();
    ASSERT_NE(map, nullptr);
    centreOn(map, 0);
    stepFrames(1);
    const Vec2 spa = onScreenPoint(map, 0);

    drag(spa, spa + Vec2(30.f, 0.f), 3); // 10 units a move
    step(0.5f);
    EXPECT_FALSE(map->isTapped());
    EXPECT_FALSE(locked());

    const Vec2 again = onScreenPoint(map, 0);
    drag(again, again + Vec2(16.f, 0.f), 4); // 4 units a move
    EXPECT_TRUE(map->isTapped());
    EXPECT_TRUE(effectPlaying("sounds/map/spa.mp3"));
}

struct PlaceCase {
    int row;
    const char* sound;
    const char* screen; // as the scene flow names a screen this build lacks
};

TEST_F(MapSceneTest, ATapOnEachPlacePlaysItsSoundZoomsSidewaysAndEntersItsScreen)
{
    const PlaceCase cases[] = {{0, "sounds/map/spa.mp3", "spa"},
                               {1, "sounds/map/makeup.mp3", "make-up"},
                               {2, "sounds/map/dress up.mp3", "dress-up"},
                               {3, "sounds/map/nail salon.mp3", "nail salon"},
                               {4, "sounds/map/date.mp3", "photo"}};
    MapScene* map = enterMapPastTheIntro();
    for (const PlaceCase& place : cases) {
        SCOPED_TRACE(place.sound);
        ASSERT_NE(map, nullptr);
        // Kept: alive while the place's screen takes over, and the next map cannot take its address.
        RefPtr<MapScene> kept(map);
        centreOn(map, place.row);
        stepFrames(1);
        const Vec2 offset = view(map)->getContentOffset();
        Node* container = map->getStrip()->getContainer();
        const float y = container->getPositionY();
        clearLog();
        loadingCovers.clear();

        tap(onScreenPoint(map, place.row));
        EXPECT_TRUE(map->isTapped());
        EXPECT_TRUE(effectPlaying(place.sound));
        EXPECT_TRUE(locked());
        EXPECT_EQ(MapScene::_vScrollOffset, offset);
        step(0.1f);
        step(0.15f);
        EXPECT_GT(container->getScale(), 1.05f);
        EXPECT_FLOAT_EQ(container->getPositionY(), y) << "a place in the lower half zooms sideways only";
        // Its screen is entered: a scene change starts.
        noteLoading();
        EXPECT_FALSE(loadingCovers.empty()) << "the " << place.screen << " screen is entered";
        // Another tap changes nothing more.
        tap(Vec2(320.f, 480.f));
        step(0.8f);
        // A screen that is in this build takes over; the next map comes after it.
        if (!loadingCovers.empty()) {
            auto settledElsewhere = [&] {
                Scene* running = Director::getInstance()->getRunningScene();
                return running && !dynamic_cast<TransitionScene*>(running) && !isLoading(running) &&
                       running->getChildByName("MapScene") != map;
            };
            for (int frame = 0; frame < 720 && !settledElsewhere(); ++frame) stepFrames(1);
        }

        // A new map shows the town where the place was tapped.
        MapScene* next = enterMap();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, map);
        EXPECT_NEAR(offsetX(next), offset.x, kFadeInCreep);
        map = next;
    }
}

TEST_F(MapSceneTest, EveryBuildResetsTheMakeoverAndHairAndHidesTheBarsMapButton)
{
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        GameData::getInstance()->setMakeUpData("dress", 5);
        HairDataContral::getInstance()->setIsUse5Piece(false);
        MapScene* map = enterMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(GameData::getInstance()->getMakeUpDatas().at("dress"), 1);
        EXPECT_TRUE(HairDataContral::getInstance()->getIsUse5Piece());
        EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModuleMap);
        Node* mapButton = findNode("btn_map");
        ASSERT_NE(mapButton, nullptr);
        EXPECT_FALSE(mapButton->isVisible());
        EXPECT_EQ(AudioEngine::getInstance()->getCurrentMusic(), MapScene::kMusic);
        step(8.f);
        backKey();
        step(0.5f);
        EXPECT_EQ(popupsShown(), 0) << "the map swallows the back key";
    }
    EXPECT_EQ(host::recordsStartingWith("AnalyticsCenterJni.sendScreenEvent(parlor2.0_map").size(), 2u);
}

TEST_F(MapSceneTest, HitBoxesComeFromDrawnSlotsAndAQuadSummingToZeroStillCounts)
{
    MapScene* map = enterMapPastTheIntro();
    ASSERT_NE(map, nullptr);
    SkeletonAnimation* undrawn =
        SkeletonAnimation::createWithJsonFile("animation/map/spa/skeleton.json", "animation/map/spa/skeleton.atlas");
    const Rect none = map->getSkeletonBoundingBox(undrawn);
    EXPECT_LT(none.size.width, 0.f);
    EXPECT_FALSE(none.containsPoint(Vec2(0.f, 0.f)));

    // The spa's house stands 200 units above its origin: centred on the container's origin its
    // quad's corners sum to zero.
    SkeletonAnimation* centred =
        SkeletonAnimation::createWithJsonFile("animation/map/spa/skeleton.json", "animation/map/spa/skeleton.atlas");
    centred->setPosition(Vec2(0.f, -200.f));
    map->getStrip()->getContainer()->addChild(centred);
    stepFrames(1);
    const Rect box = map->getSkeletonBoundingBox(centred);
    EXPECT_TRUE(box.containsPoint(Vec2(0.f, 0.f)));
    EXPECT_TRUE(box.containsPoint(Vec2(160.f, 150.f)));
    EXPECT_FALSE(box.containsPoint(Vec2(0.f, -180.f)));
}

} // namespace
