// The shared phase effects on a real tool driven through the tool manager: resting looks and
// their saved origins, the way home after use or a tap, the timing of the rise-and-wobble, the
// glide with and without a finger, the holding effects' latch, and the action lock.
#include "EffectTestSupport.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace effecttest;

namespace {

// Sprite positions come out of float arithmetic and finished moves, so they are compared within a
// hundredth of a unit.
constexpr float kNear = 0.01f;

// Checks the axes apart, so a failure shows which coordinate is off, with `what` naming the effect
// and sprite.
void expectAt(const Vec2& actual, const Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

using PhaseEffectsTest = EffectFixture;

// The after and click effects bring sprites back to the saved origins, so a default effect that
// moved a sprite after saving would make every later return land in the wrong place. The tools
// pile up on one spot without nextCase, which does no harm as no touch is sent.
TEST_F(PhaseEffectsTest, EveryDefaultStoresTheSpritesWhereItLeftThem)
{
    for (const char* name : {"Default_1", "Default_2", "Default_3", "Default_4", "DefaultShadow_1", "DefaultShadow_3",
                             "DefaultShadow_4", "DefaultShadow_6", "DefaultShadow_7", "DefaultNext", "DefaultShadow_8",
                             "DefaultShadow_8_action", "DefaultNext_Scale", "DefaultBottleLogic_1",
                             "DefaultBottleLogic_2", "DefaultEyeMask"}) {
        Tool* tool = placeTool(name, kToolAt, effects(name, "none", "none", "none", "none"));
        ASSERT_NE(tool, nullptr);
        expectAt(tool->getOriginDefault(), tool->getNormalSprite()->getPosition(), std::string(name) + " normal");
        expectAt(tool->getOriginSelect(), tool->getSelectSprite()->getPosition(), std::string(name) + " select");
        expectAt(tool->getOriginUse(), tool->getUseSprite()->getPosition(), std::string(name) + " use");
    }
}

// The expected points are in the tool's own space, with the origin at its bottom left corner and
// its centre at (30, 40).
TEST_F(PhaseEffectsTest, DefaultPlacementsFollowThePlacingRule)
{
    // Tool 60 x 80 (the normal picture), select 50 x 50, use 40 x 100, both anchored at the centre.
    struct Case {
        const char* effect;
        Vec2 select;
        Vec2 use;
        // Whether the default effect leaves the select sprite showing; the placement is checked
        // even when it is hidden.
        bool selectShown;
    };
    // For a centred anchor, an edge is half the sprite's size away. DefaultShadow_7 aligns the
    // tops of tool and select, 80 - 25 = 55, and stands the 100 high use sprite on the bottom
    // edge, 50. Default_3 puts the use sprite clear of the right edge: 60 + half its width 20 + a
    // gap of 5 = 85. DefaultShadow_6 hangs it from the top, 80 - 50 = 30.
    const Case cases[] = {
        {"DefaultShadow_7", Vec2(30.f, 55.f), Vec2(30.f, 50.f), true},    // top edges, bottom edges
        {"Default_2", Vec2(30.f, 40.f), Vec2(60.f, 50.f), false},         // anchor on the right edge
        {"Default_3", Vec2(30.f, 40.f), Vec2(60.f + 20.f + 5.f, 50.f), false},
        {"Default_4", Vec2(30.f, 40.f), Vec2(30.f, 40.f), false},
        {"DefaultShadow_6", Vec2(30.f, 30.f), Vec2(30.f, 30.f), true},    // use by its top edge, select on it
        {"DefaultShadow_8", Vec2(30.f, 40.f), Vec2(30.f, 40.f), true},
    };
    for (const Case& c : cases) {
        Tool* tool = placeTool(c.effect, kToolAt, effects(c.effect, "none", "none", "none", "none"));
        expectAt(tool->getSelectSprite()->getPosition(), c.select, std::string(c.effect) + " select");
        expectAt(tool->getUseSprite()->getPosition(), c.use, std::string(c.effect) + " use");
        EXPECT_EQ(tool->getSelectSprite()->isVisible(), c.selectShown) << c.effect;
        nextCase();
    }
}

// Which saved origin each sprite ends on after an effect, or none when the effect leaves it.
enum class Home { Leaves, Own, UseOrigin };

// One table row: an effect and where it must leave each sprite. Own means the sprite's own saved
// origin; UseOrigin sends the select sprite to the origin of the use sprite, as some click effects
// do.
struct Return {
    const char* effect;
    Home select;
    Home use;
};

// Reads the origins from the tool at the time of the check, so the table holds no coordinates and
// works with any default effect.
void expectHome(Tool* tool, const Return& r)
{
    auto check = [&](Home home, Node* sprite, const Vec2& own, const char* what) {
        // Leaves means only that no position is demanded; it does not check that the sprite stayed
        // put.
        if (home == Home::Leaves) return;
        // For the use sprite Own and UseOrigin name the same point, because its own origin is the
        // use origin.
        expectAt(sprite->getPosition(), home == Home::Own ? own : tool->getOriginUse(), std::string(r.effect) + " " + what);
    };
    check(r.select, tool->getSelectSprite(), tool->getOriginSelect(), "select");
    check(r.use, tool->getUseSprite(), tool->getOriginUse(), "use");
}

// Each effect has to undo a real displacement made by the earlier phases, and must also let go of
// the action lock once the sprites are home.
TEST_F(PhaseEffectsTest, AfterEffectsBringTheSpritesBackExactlyToTheirOrigins)
{
    const Return cases[] = {
        {"After_1", Home::Own, Home::Own},        {"After_2", Home::Leaves, Home::Own},
        {"After_3", Home::Leaves, Home::Own},     {"After_4", Home::Own, Home::Own},
        {"After_5", Home::Leaves, Home::Own},     {"After_6", Home::Leaves, Home::Own},
        {"AfterShadow_1", Home::Leaves, Home::Own}, {"AfterShadow_2", Home::Own, Home::Own},
        {"AfterShadow_4", Home::Leaves, Home::Own}, {"AfterBottleLogic_1", Home::Own, Home::Own},
        {"AfterEyeMask", Home::Leaves, Home::Own}, {"AfterShadow_delay", Home::Leaves, Home::Own},
        {"After_CutHair", Home::Leaves, Home::Own}, {"After_GrowStraightHair", Home::Leaves, Home::Own},
        {"After_GrowStraightHair_EX", Home::Leaves, Home::Own},
        {"After_GrowStraightHair_EXT", Home::Leaves, Home::Own},
    };
    for (const Return& r : cases) {
        // Before_1 raises the select sprite and Using_4 glides and turns the use sprite.
        Tool* tool = placeTool(r.effect, kToolAt, effects("DefaultShadow_7", "Before_1", "Using_4", r.effect, "none"));
        // The move starts the using phase, and Using_4 then has half a second to carry the use
        // sprite to the finger.
        holdAndMove(Vec2(25.f, -30.f));
        step(0.5f);
        // Guards the test itself: had the use sprite never left its origin, finding it there at
        // the end would prove nothing.
        ASSERT_GT(tool->getUseSprite()->getPosition().distance(tool->getOriginUse()), 10.f) << r.effect;
        touchEnded(kToolAt + Vec2(25.f, -30.f));
        // One wait for the whole table, long enough for the slowest row, including the delayed and
        // bottle effects.
        step(2.5f);
        expectHome(tool, r);
        EXPECT_FALSE(tool->isActionLock()) << r.effect;
        nextCase();
    }
}

// A tap is a touch that ends before any using starts. Before_1 must have shown the use sprite by
// then, because click effects that hop it start no jump while it is hidden.
TEST_F(PhaseEffectsTest, ClickEffectsHopTheSpritesOntoTheirOrigins)
{
    const Return cases[] = {
        {"Click_1", Home::Leaves, Home::Own},        {"Click_4", Home::Leaves, Home::Own},
        {"Click_2", Home::UseOrigin, Home::Leaves},  {"ClickShadow_1", Home::UseOrigin, Home::Leaves},
        {"ClickShadow_2", Home::Own, Home::Own},     {"ClickShadow_3", Home::UseOrigin, Home::Leaves},
        {"ClickBottleLogic_1", Home::Own, Home::Leaves},
    };
    for (const Return& r : cases) {
        // Before_1 shows the use sprite and lifts the select sprite before the tap ends.
        Tool* tool = placeTool(r.effect, kToolAt, effects("DefaultShadow_7", "Before_1", "none", "none", r.effect));
        touchBegan(kToolAt + Vec2(4.f, 0.f));
        // Lets Before_1 lift the select sprite part of the way, so the hop starts from a point
        // other than its origin.
        step(0.2f);
        touchEnded(kToolAt + Vec2(4.f, 0.f));
        // Checked right at the release: the lock is taken when the hop starts and held until it
        // lands.
        EXPECT_TRUE(tool->isActionLock()) << r.effect;
        step(1.5f);
        expectHome(tool, r);
        EXPECT_FALSE(tool->isActionLock()) << r.effect;
        nextCase();
    }
}

// Follows one time line: a rise of 20 units in 0.5 s, then a swing to 15 degrees in 1 s, across to
// -15 in 2 s, and back to 0 in 1 s. The wobble must start after the rise, not alongside it.
TEST_F(PhaseEffectsTest, Before1RisesForHalfASecondAndOnlyThenWobbles)
{
    Tool* tool = placeTool("t", kToolAt, effects("DefaultShadow_7", "Before_1", "none", "none", "none"));
    Sprite* select = tool->getSelectSprite();
    const Vec2 origin = tool->getOriginSelect();
    touchBegan(kToolAt);
    // No step has run yet, so the swap of the sprites belongs to the touch-down itself and not to
    // the animation.
    EXPECT_FALSE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(select->isVisible());
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    // Halfway through the rise: 10 of the 20 units, with the rotation still exactly 0.
    step(0.25f);
    EXPECT_NEAR(select->getPositionY(), origin.y + 10.f, 1.f);
    EXPECT_FLOAT_EQ(select->getRotation(), 0.f) << "no wobble while rising";
    step(0.25f);
    expectAt(select->getPosition(), origin + Vec2(0.f, 20.f), "risen");
    step(1.f);
    // The tolerance of 0.6 degrees allows for the swing being sampled a frame early or late around
    // its turning point.
    EXPECT_NEAR(select->getRotation(), 15.f, 0.6f) << "the first swing takes one second";
    step(2.f);
    EXPECT_NEAR(select->getRotation(), -15.f, 0.6f) << "then two seconds to the other side";
    step(1.f);
    EXPECT_NEAR(select->getRotation(), 0.f, 0.6f);
    touchEnded(kToolAt);
}

// Covers both ways of starting the effect: by a finger through the manager, and by a direct call
// on a tool that no finger holds. The turn must be the same in both, and only the glide depends on
// the touch.
TEST_F(PhaseEffectsTest, Using4GlidesToTheFingerWhileTurningOrOnlyTurnsWithoutOne)
{
    Tool* tool = placeTool("t", kToolAt, effects("DefaultShadow_7", "none", "Using_4", "none", "none"));
    const Vec2 finger = kToolAt + Vec2(30.f, 40.f);
    touchBegan(kToolAt);
    touchMoved(finger); // far enough: using starts with the finger at `finger`
    step(0.4f);
    Sprite* use = tool->getUseSprite();
    // The use sprite is a child of the tool, so the finger's stage position has to be converted
    // before the two can be compared.
    expectAt(use->getPosition(), tool->convertToNodeSpace(finger), "glided to the finger");
    EXPECT_FLOAT_EQ(use->getRotation(), -90.f);
    touchEnded(finger);

    // Stands 200 to the right of the first tool, out of the finger's way, so it never gets a
    // touch.
    Tool* idle = placeTool("idle", Vec2(400.f, 500.f), effects("DefaultShadow_7", "none", "none", "none", "none"));
    ASSERT_EQ(idle->getCurrentTouch(), nullptr);
    const Vec2 before = idle->getUseSprite()->getPosition();
    run("Using_4", idle);
    step(0.15f);
    // Half the turn after 0.15 s at constant speed puts the full -90 degrees at 0.3 s; the next
    // 0.2 s goes past that.
    EXPECT_NEAR(idle->getUseSprite()->getRotation(), -45.f, 1.f) << "turning at constant speed";
    step(0.2f);
    EXPECT_FLOAT_EQ(idle->getUseSprite()->getRotation(), -90.f);
    EXPECT_EQ(idle->getUseSprite()->getPosition(), before) << "no finger, no move";
}

// The same call has three outcomes. On an inactive tool it latches, on the active tool in active
// mode it changes nothing, and on the active tool outside active mode it un-latches. The last two
// must not move or show anything.
TEST_F(PhaseEffectsTest, HoldingEffectsOnTheActiveToolUnlatchOrDoNothing)
{
    for (const char* name : {"Using_3", "UsingShadow_10", "UsingShadow"}) {
        Tool* tool = placeTool(name, kToolAt, effects("DefaultShadow_7", "none", name, "none", "none"));
        run(name, tool);
        ASSERT_TRUE(_manager->isActive(tool)) << name << " latches";
        step(1.f);
        // Stops whatever the latching run left going, so the positions sampled next can change
        // only through the two runs below.
        tool->stopToolAction();
        const Vec2 select = tool->getSelectSprite()->getPosition();
        const Vec2 use = tool->getUseSprite()->getPosition();
        const bool normalShown = tool->getNormalSprite()->isVisible();

        // The third argument is the active mode, in which a repeated call must keep the latch.
        run(name, tool, true);
        EXPECT_TRUE(_manager->isActive(tool)) << name << " active mode: left latched";
        run(name, tool, false);
        EXPECT_FALSE(_manager->isActive(tool)) << name << " un-latched";
        EXPECT_EQ(tool->getSelectSprite()->getPosition(), select) << name;
        EXPECT_EQ(tool->getUseSprite()->getPosition(), use) << name;
        EXPECT_EQ(tool->getNormalSprite()->isVisible(), normalShown) << name;
        nextCase();
    }
}

// A latched tool must stay as it is when the finger lifts, so these after effects have to check
// for the active tool before they start the way home.
TEST_F(PhaseEffectsTest, AfterEffectsOfHoldingToolsLeaveTheActiveToolAlone)
{
    for (const char* name : {"After_4", "AfterShadow_2", "AfterShadow", "AfterShadow_delay"}) {
        Tool* tool = placeTool(name, kToolAt, effects("DefaultShadow_7", "none", "none", name, "none"));
        _manager->enterActive(tool);
        // A spot away from the origins of the use sprite, so a return that did start would show.
        tool->getUseSprite()->setPosition(5.f, 5.f);
        run(name, tool);
        step(1.f);
        EXPECT_TRUE(_manager->isActive(tool)) << name;
        EXPECT_EQ(tool->getUseSprite()->getPosition(), Vec2(5.f, 5.f)) << name << " does nothing";
        // Lets go of the active tool before nextCase takes the tools off the stage and clears the
        // manager.
        _manager->enterActive(nullptr);
        nextCase();
    }
}

// The lock belongs to the animation: taken when the effect starts, released by its last callback.
// While it holds, a touch on the tool must find no taker, or a new phase would start in the middle
// of the move home.
TEST_F(PhaseEffectsTest, LockingEffectsRefuseTouchesUntilTheirLastCallbackAndNeverLockForGood)
{
    for (const char* name : {"After_1", "After_2", "After_5", "After_6", "AfterShadow_1", "AfterShadow_4", "Click_1",
                             "Click_2", "Click_4", "ClickShadow_1", "ClickShadow_2", "ClickShadow_3",
                             "AfterBottleLogic_1", "ClickBottleLogic_1", "After_CutHair"}) {
        Tool* tool = placeTool(name, kToolAt, effects("Default_4", "none", "none", "none", "none"));
        // Run by name on a tool whose own phases are all "none" apart from the default, so the
        // lock can come only from this effect.
        run(name, tool);
        ASSERT_TRUE(tool->isActionLock()) << name;
        step(0.2f);
        touchBegan(kToolAt);
        // The touch is right on the tool's centre, so only the lock can be the reason that no tool
        // is current.
        EXPECT_EQ(_manager->getCurrentTool(), nullptr) << name << " refuses the touch";
        touchEnded(kToolAt);
        // A refused touch must not end the lock early either.
        EXPECT_TRUE(tool->isActionLock()) << name;
        // 1.7 s after the start in all, which covers the longest effect in the table.
        step(1.5f);
        EXPECT_FALSE(tool->isActionLock()) << name << " releases the lock";
        nextCase();
    }
}

// The lock is normally released by a callback at the end of the hop. With no hop that callback
// would never run, so the effect must release the lock itself or the tool could not be touched
// again.
TEST_F(PhaseEffectsTest, AClickThatStartsNoJumpReleasesTheLockAtOnce)
{
    // Default_1 leaves the use sprite hidden, so these clicks have nothing to hop.
    for (const char* name : {"Click_1", "Click_4", "ClickShadow_2", "ClickEyeMask"}) {
        Tool* tool = placeTool(name, kToolAt, effects("Default_1", "none", "none", "none", name));
        tap(kToolAt);
        // No step comes between the tap and this check, so a lock released only later would fail
        // here.
        EXPECT_FALSE(tool->isActionLock()) << name;
        touchBegan(kToolAt);
        // The flag alone is not enough; the manager must really take the tool again.
        EXPECT_EQ(_manager->getCurrentTool(), tool) << name << " takes the next touch";
        touchEnded(kToolAt);
        nextCase();
    }
}

// The pulse keeps running after the default effect has returned, since it is an action on the
// normal sprite. It falls to about 25 in 1.1 s and climbs back to 255 in another 1.1 s.
TEST_F(PhaseEffectsTest, ThePulseOutlivesItsEffectUntilTheNextStop)
{
    Tool* tool = placeTool("t", kToolAt, effects("DefaultNext", "none", "none", "none", "none"));
    step(0.25f + 0.85f);
    EXPECT_NEAR(tool->getNormalSprite()->getOpacity(), 25, 2);
    step(0.25f + 0.85f);
    EXPECT_NEAR(tool->getNormalSprite()->getOpacity(), 255, 2);
    // Stopped at full opacity, where the sprite should stay.
    tool->stopToolAction();
    // A pulse still running would be well into its next fall after 0.7 s, so a value near 255
    // means that it has ended.
    step(0.7f);
    EXPECT_NEAR(tool->getNormalSprite()->getOpacity(), 255, 2) << "stopped";
}

} // namespace
