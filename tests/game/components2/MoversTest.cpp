// The elliptic move actions and the path mover, run on real frames.
#include "myComponent/EllipseMoveBy.h"
#include "myComponent/EllipseMoveTo.h"
#include "myComponent/MapController.h"

#include "support/TestApp.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Drives elliptic move actions and a path-following mover through stepped frames, then compares
// positions, rotations and callbacks with hand-worked values. A plain node added to the scene
// carries the movement, since its actions advance only while frames are stepped. The map tests
// build on the same fixture and attach a controller beside its car, with callbacks that append to
// shared vectors. Those vectors turn the order of arrivals, turns, starts and stops into something
// a test can compare after the route has run.
constexpr float kNear = 0.05f;

// The do/while wrapper makes the two checks one statement, so the macro can stand in an unbraced
// if. The node argument is evaluated twice and should have no side effects.
#define EXPECT_AT(node, x, y)                          \
    do {                                               \
        EXPECT_NEAR((node)->getPositionX(), (x), kNear); \
        EXPECT_NEAR((node)->getPositionY(), (y), kNear); \
    } while (0)

class MoversTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        QKVisibleRect::setupVisibleRect(640.f, 960.f); // no design offset on this screen
    }
    Node* target()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Frames until the node's running actions are done (at most `seconds`).
    void runOut(Node* node, float seconds)
    {
        // The frame count assumes 60 frames per second, so 2 seconds allow at most 120 frames. The
        // loop ends early once no action is left, and the cap keeps an action that never finishes
        // from hanging the test.
        for (int i = 0; i < int(seconds * 60.f) && node->getNumberOfRunningActions() > 0; ++i) stepFrames(1);
    }
};

TEST_F(MoversTest, TheEllipticMovePassesTheFourAxisPointsAtTheQuarterTimes)
{
    Node* node = target();
    _ccEllipseConfig config;
    config.a = 100.f;
    config.b = 50.f;
    config.centre = Vec2(300.f, 400.f);
    // The last two arguments are the start angle and the angle to sweep, here one full turn in one
    // second.
    auto* move = EllipseMoveBy::create(1.f, config, 0.f, 360.f);
    move->retain(); // read after it is done and gone from the node
    node->runAction(move);
    struct Quarter { float x, y, rotation; };
    // The position is centre + (a cos angle, b sin angle), so a quarter of the time gives 90
    // degrees and (300, 400 + 50). The rotation follows 90 minus the angle: 0 at the top, -90 at
    // 180 degrees and -270 after the full turn.
    const std::vector<Quarter> quarters = {
        {300.f, 450.f, 0.f}, {200.f, 400.f, -90.f}, {300.f, 350.f, -180.f}, {400.f, 400.f, -270.f}};
    // Frames run until the elapsed time reaches 0.25, 0.5, 0.75 and 1 second. The 1e-4 margin
    // absorbs rounding in the summed frame times, which could otherwise cost an extra frame and
    // move the node past the axis point.
    for (size_t q = 0; q < quarters.size(); ++q) {
        while (move->getElapsed() + 1e-4 < 0.25f * float(q + 1) && !move->isDone()) stepFrames(1);
        SCOPED_TRACE(q);
        EXPECT_AT(node, quarters[q].x, quarters[q].y);
        EXPECT_NEAR(node->getRotation(), quarters[q].rotation, 0.1f);
    }
    EXPECT_TRUE(move->isDone());
    // Balances the retain above. The checks in between are EXPECTs, which do not leave the test,
    // so a failed one still gets here.
    move->release();
}

TEST_F(MoversTest, TheMoveToEndsAtItsEndAngleAndBothWorkInsideASequence)
{
    Node* node = target();
    _ccEllipseConfig config;
    config.a = 100.f;
    config.b = 50.f;
    // The last argument is an end angle here, not a sweep as in EllipseMoveBy. The centre stays at
    // its default, and the expected end point (0, 50) places it at the origin.
    auto* to = EllipseMoveTo::create(0.5f, config, 0.f, 90.f);
    EXPECT_FLOAT_EQ(to->getEndAngle(), 90.f);
    node->runAction(Sequence::create(to, EllipseMoveBy::create(0.5f, config, 90.f, 90.f)->reverse(), nullptr));
    // 0.55 s is 0.05 s into the second action, a tenth of its quarter: 180 - 9 = 171 degrees, so x
    // is about -98.8. Without the reversal the node would have just left the top, with x near -16.
    step(0.55f); // the reversed quarter runs from 180 degrees back to the top
    EXPECT_LT(node->getPositionX(), -90.f);
    runOut(node, 2.f);
    EXPECT_AT(node, 0.f, 50.f);
    EXPECT_NEAR(node->getRotation(), 0.f, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Records what a controller reports in three vectors. They belong to the fixture, so two
// controllers in one test write into the same ones.
class MapControllerTest : public MoversTest {
protected:
    // The controller and its car are separate children of the scene, so removing one leaves the
    // other in place. The car may be null, which the refusal test uses.
    MapController* controller(Node* car, const std::vector<PathPoint>& points)
    {
        MapController* c = MapController::create(points, car);
        scene->addChild(c);
        c->setArrivalCallback([this](int n) { arrivals.push_back(n); });
        // Stores the state as it is at the moment of the turn, because the next leg overwrites it.
        c->setTurnCall([this](MapController* m) { states.push_back(m->getCurrentTargetState()); });
        c->setStartCall([this](MapController*) { events.push_back("start"); });
        c->setStopCall([this](MapController*) { events.push_back("stop"); });
        return c;
    }
    std::vector<int> arrivals;
    std::vector<int> states;
    std::vector<std::string> events;
};

TEST_F(MapControllerTest, TheMoverWalksItsRouteFromTheTableAndStopsAtTheDestination)
{
    Node* car = target();
    MapController* c = controller(car, {});
    c->setupPathPoints("content/map/map_path.csv", car);
    ASSERT_EQ(c->getPathPoints().size(), 5u);
    EXPECT_TRUE(c->getPathPoints()[2].getIsCross());
    EXPECT_TRUE(c->getPathPoints()[4].getIsDestination()) << "any non-empty flag cell reads as true";
    EXPECT_AT(car, 100.f, 100.f);
    // Destinations are numbered from 1 and count only points flagged as such, while the result is
    // an index into all points from 0. Points 0 and 2 are no destinations, so numbers 1, 2 and 3
    // map to indices 1, 3 and 4.
    EXPECT_EQ(c->getButtonIndexInAllPathPoint(1), 1);
    EXPECT_EQ(c->getButtonIndexInAllPathPoint(2), 3);
    EXPECT_EQ(c->getButtonIndexInAllPathPoint(3), 4);

    // The index and the car's position are set separately and have to agree: the route starts from
    // the index, the drawn movement from the car.
    c->setCurrentPointIndex(1);
    c->setCarPosition(c->getPathPoints()[1]);
    c->moveToPoint(2); // 1 -> 2 -> 3: up 200, then left 200, one second each at 200 units/s
    EXPECT_TRUE(c->isMoving());
    // Half a second at 200 units/s is 100 units, so y goes from 100 to 200. The tolerance of 4
    // covers one frame of travel, about 3.3 units.
    step(0.5f);
    EXPECT_NEAR(car->getPositionX(), 300.f, kNear);
    EXPECT_NEAR(car->getPositionY(), 200.f, 4.f);
    c->moveToPoint(1); // ignored while moving
    // 1.5 s in all puts the car halfway along the second leg, at x = 300 - 100.
    step(1.f);
    EXPECT_NEAR(car->getPositionX(), 200.f, 4.f);
    EXPECT_NEAR(car->getPositionY(), 300.f, kNear);
    runOut(car, 2.f);
    EXPECT_AT(car, 100.f, 300.f);
    EXPECT_FALSE(c->isMoving());
    // The current point is kept as an index into all points (3), while the arrival callback gets
    // the destination number (2).
    EXPECT_EQ(c->getCurrentPointIndex(), 3);
    EXPECT_THAT(arrivals, ElementsAre(2));
    // Straight up counts as left (x not growing), straight left as down (y not growing).
    EXPECT_THAT(states, ElementsAre(MapController::LEFT_UP, MapController::LEFT_DOWN));
    // Start and stop come once for the whole route, not once per leg.
    EXPECT_THAT(events, ElementsAre("start", "stop"));

    c->moveToPoint(1); // back: 3 -> 2 -> 1, the reversed legs
    runOut(car, 3.f);
    EXPECT_AT(car, 300.f, 100.f);
    EXPECT_THAT(arrivals, ElementsAre(2, 1));
    // Going back, 3 to 2 has x growing and y level, which gives RIGHT_DOWN. From 2 to 1 x is level
    // and y falls, which gives LEFT_DOWN.
    EXPECT_THAT(states, ElementsAre(MapController::LEFT_UP, MapController::LEFT_DOWN, MapController::RIGHT_DOWN,
                                    MapController::LEFT_DOWN));
}

TEST_F(MapControllerTest, ARouteThatPassesAPlaceTwiceSkipsTheDetour)
{
    Node* car = target();
    const PathPoint a(0, 0, false, false), b(100, 0, false, false), cc(100, 100, false, false),
        d(200, 50, true, false);
    // Point b is in the list at indices 1 and 3, so the stretch between them leads back to the
    // same place. The only destination is d, at index 4.
    MapController* c = controller(car, {a, b, cc, b, d});
    std::vector<Vec2> passed;
    // Replaces the recorder set by the helper, so this test notes where the car stands at a turn
    // instead of the state.
    c->setTurnCall([&](MapController*) { passed.push_back(car->getPosition()); });
    c->moveToPoint(1);
    // Even with the detour the route would take only about 2.1 s, so arriving in time proves
    // nothing about the shortcut. The recorded turning points do that.
    runOut(car, 3.f);
    EXPECT_AT(car, 200.f, 50.f);
    // Turns happen at the start of each leg: A -> B, then B -> D; C is never visited.
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0], Vec2(0, 0));
    EXPECT_EQ(passed[1], Vec2(100, 0));
    EXPECT_THAT(arrivals, ElementsAre(1));
}

TEST_F(MapControllerTest, BadPathsDestinationsAndTargetsAreRefusedWithoutMoving)
{
    Node* car = target();
    // A place that is no path point, so a failed load that still moved the car would show.
    car->setPosition(Vec2(7, 7));
    MapController* c = controller(car, {});
    c->setupPathPoints("content/map/no_such_path.csv", car);
    EXPECT_TRUE(logContains("parseCSVFile : csv file has some problems"));
    EXPECT_TRUE(c->getPathPoints().empty());
    EXPECT_AT(car, 7.f, 7.f);
    c->moveToPoint(1);
    EXPECT_FALSE(c->isMoving());

    c->setupPathPoints({PathPoint(0, 0, false, false), PathPoint(50, 0, true, false)}, car);
    // The path has a single destination, number 1. The values tried lie just below and above that
    // range, plus a negative one.
    for (int unknown : {0, 2, -1}) {
        c->moveToPoint(unknown);
        EXPECT_FALSE(c->isMoving()) << unknown;
    }
    EXPECT_TRUE(logContains("there is no destination 2"));

    // Destination 1 exists on this path, so the missing car is the reason left for the refusal.
    MapController* noTarget = controller(nullptr, {PathPoint(0, 0, false, false), PathPoint(50, 0, true, false)});
    noTarget->moveToPoint(1);
    EXPECT_FALSE(noTarget->isMoving());
    EXPECT_TRUE(events.empty());
}

TEST_F(MapControllerTest, AControllerRemovedMidMoveIsNotCalledBack)
{
    Node* car = target();
    MapController* c = controller(car, {PathPoint(0, 0, false, false), PathPoint(0, 100, false, false),
                                        PathPoint(100, 100, true, false)});
    c->moveToPoint(1);
    // 0.2 s is about 40 units into the first 100-unit leg, so the turn into the second leg is
    // still to come.
    step(0.2f);
    // Drops the entry from the first leg, so that anything found later must have been reported
    // after the removal.
    states.clear();
    c->removeFromParent(); // the last reference: the controller goes while its car still drives
    // The car is still in the scene and its actions go on. It finishes both legs, passing a turn
    // and an arrival that must stay silent.
    runOut(car, 3.f);
    EXPECT_AT(car, 100.f, 100.f);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(arrivals.empty());
}

} // namespace
