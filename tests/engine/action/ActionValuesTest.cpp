/*
 * Compares the values that interval actions write to a node with numbers worked out by hand. A
 * table gives each action a starting state, a frame at which to sample and the expected results
 * there and after 60 frames, and one parameterised test runs every row. The tests after it look at
 * time itself: the frame on which an action ends, moves that run together, reversed actions and a
 * change of speed midway.
 */
#include "ActionTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

// One row of the table. The functions are called inside the test, so a fresh action is made for
// each run and not while the table is being built. The values returned by read must match atSample
// and atEnd in number and order, and sampleFrame may not exceed 60.
struct ValueCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<FiniteTimeAction*()> make;
    int sampleFrame;                           // frames of 1/60 s to the sample
    std::function<std::vector<float>(Node*)> read;
    std::vector<float> atSample;
    std::vector<float> atEnd;                  // after the whole second
};

// GoogleTest finds this by argument type and uses it to show a row by name instead of dumping its
// bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

std::vector<float> position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> rotation(Node* n) { return {n->getRotation()}; }
// Converted to float so that a single comparison loop can serve every property.
std::vector<float> opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
std::vector<float> color(Node* n)
{
    return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)};
}
void none(Node*) {}

// Midway values are start plus half the change unless a row says otherwise. Turning from 350 to 10
// takes the short way of +20, so it passes 360 and ends on exactly 10; from 0 to 270 it goes back
// by 90, so it passes -45. Fading from 255 to 25 gives 255 - 115 = 140, and tinting from 255 to 0
// gives 127.5, rounded to 128. For the Bezier rows at t = 0.5, x is 0.375·100 + 0.125·100 = 50 and
// y is 0.375·(100 + 100) = 75, to which BezierBy adds its start of (10, 10).
const ValueCase kValueCases[] = {
    {"MoveTo", none, [] { return MoveTo::create(1.f, Vec2(100, 50)); }, 30, position, {50, 25}, {100, 50}},
    {"MoveBy", [](Node* n) { n->setPosition(5, 5); }, [] { return MoveBy::create(1.f, Vec2(10, -20)); }, 30,
     position, {10, -5}, {15, -15}},
    {"MoveToZeroSeconds", none, [] { return MoveTo::create(0.f, Vec2(7, 8)); }, 1, position, {7, 8}, {7, 8}},
    {"ScaleToUniform", none, [] { return ScaleTo::create(1.f, 3.f); }, 30, scale, {2, 2}, {3, 3}},
    {"ScaleToXY", none, [] { return ScaleTo::create(1.f, 2.f, 0.5f); }, 30, scale, {1.5f, 0.75f}, {2, 0.5f}},
    {"ScaleBy", [](Node* n) { n->setScale(2.f); }, [] { return ScaleBy::create(1.f, 2.f); }, 30, scale,
     {3, 3}, {4, 4}},
    {"RotateToShortWayPastZero", [](Node* n) { n->setRotation(350.f); },
     [] { return RotateTo::create(1.f, 10.f); }, 30, rotation, {360}, {10}},
    {"RotateToShortWayBack", none, [] { return RotateTo::create(1.f, 270.f); }, 30, rotation, {-45}, {270}},
    {"RotateByTwoTurns", none, [] { return RotateBy::create(1.f, 720.f); }, 30, rotation, {360}, {720}},
    {"FadeTo25", none, [] { return FadeTo::create(1.f, 25); }, 30, opacity, {140}, {25}},
    {"FadeInFromCurrent", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(1.f); }, 30, opacity,
     {155}, {255}},
    {"FadeOutFromCurrent", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1.f); }, 30,
     opacity, {100}, {0}},
    {"TintToBlack", none, [] { return TintTo::create(1.f, 0, 0, 0); }, 30, color, {128, 128, 128}, {0, 0, 0}},
    {"TintBy", [](Node* n) { n->setColor(Color3B(200, 200, 200)); },
     [] { return TintBy::create(1.f, -100, 50, 0); }, 30, color, {150, 225, 200}, {100, 250, 200}},
    // Two hops of height 30: the top of the first hop at a quarter of the time.
    {"JumpByInPlace", none, [] { return JumpBy::create(1.f, Vec2(0, 0), 30.f, 2); }, 15, position, {0, 30},
     {0, 0}},
    {"JumpToNegativeHeight", none, [] { return JumpTo::create(1.f, Vec2(100, 0), -30.f, 1); }, 30, position,
     {50, -30}, {100, 0}},
    {"BezierTo", none,
     [] { return BezierTo::create(1.f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, 30,
     position, {50, 75}, {100, 0}},
    {"BezierBy", [](Node* n) { n->setPosition(10, 10); },
     [] { return BezierBy::create(1.f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, 30,
     position, {60, 85}, {110, 10}},
};

class ActionValues : public StageTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValues, HalfwayAndEndValues)
{
    const ValueCase& c = GetParam();
    Node* node = addNode();
    // Has to come before the action is run, because the relative actions and the fades take their
    // start from the node's state.
    c.setup(node);
    node->runAction(c.make());
    stepFrames(c.sampleFrame);
    const auto sample = c.read(node);
    // Stops the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(sample.size(), c.atSample.size());
    for (size_t i = 0; i < sample.size(); ++i) EXPECT_NEAR(sample[i], c.atSample[i], 0.01f) << "value " << i;
    // Brings each row to 60 frames in all, for instance 15 + 45 for the jump in place and 1 + 59
    // for the move of zero seconds.
    stepFrames(60 - c.sampleFrame);
    const auto end = c.read(node);
    for (size_t i = 0; i < end.size(); ++i) EXPECT_NEAR(end[i], c.atEnd[i], 0.001f) << "value " << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ActionValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ActionTiming = StageTest;

// 1/60 has no exact float form, so sixty of them need not add up to exactly 1. The action must
// still be running after frame 59, end on frame 60 and not need another, and land on its exact
// target.
TEST_F(ActionTiming, OneSecondActionEndsAfterSixtyFrames)
{
    Node* node = addNode();
    node->runAction(MoveTo::create(1.f, Vec2(60, 0)));
    stepFrames(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPositionX(), 59.f, 0.01f);
    stepFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
}

// Both moves write the same position. Each has to add its own share to what the other did; setting
// start plus progress would wipe out the other move and miss (100, 50).
TEST_F(ActionTiming, MoveByStacksWithOtherMoves)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.f, Vec2(0, 50)));
    stepFrames(60);
    EXPECT_NEAR(node->getPositionX(), 100.f, 0.001f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.001f);
}

// The four parts take 30 frames each. The turn goes to 90 and back to 0, then the jump carries x
// from 10 to 50 and back to 10, with y on its starting height at the end.
TEST_F(ActionTiming, ReversesUndoTheirAction)
{
    Node* node = addNode();
    node->setPosition(10, 10);
    auto* rotate = RotateBy::create(0.5f, 90.f);
    auto* jump = JumpBy::create(0.5f, Vec2(40, 0), 20.f, 2);
    node->runAction(Sequence::create(rotate, rotate->reverse(), jump, jump->reverse(), nullptr));
    stepFrames(30);
    EXPECT_NEAR(node->getRotation(), 90.f, 0.001f);
    stepFrames(30);
    EXPECT_NEAR(node->getRotation(), 0.f, 0.001f);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50.f, 0.001f);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 0.001f);
    EXPECT_NEAR(node->getPositionY(), 10.f, 0.001f);
}

// At double speed 15 frames count as half a second and give 50. Back at normal speed, the
// remaining half second takes 30 frames, so a new speed affects only the time still to come.
TEST_F(ActionTiming, SpeedRunsFaster)
{
    Node* node = addNode();
    auto* speed = Speed::create(MoveTo::create(1.f, Vec2(100, 0)), 2.f);
    node->runAction(speed);
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 50.f, 0.01f);
    speed->setSpeed(1.f);
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
