// The wheel menu under the finger: a flick coasts, slows and snaps an item to the marker,
// which is reported once; a tap does not spin it; a long wheel cycles its items.
#include "myComponent/UIRotateScrollPan.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Turns a wheel of items by simulated touches or by setting its rotation, then checks where it
// comes to rest, which items are visible and which index is reported. Item angles count
// counter-clockwise while the wheel's rotation counts clockwise, so an item's place on screen is
// its own angle minus the rotation. The tests use that relation both to find the item at the
// marker and to work out expected resting positions. Selections go into a vector, which shows
// repeated or missing reports.
const Vec2 kCentre(320, 480);

class WheelMenuTest : public SceneFixture {
protected:
    // The step is the angle in degrees between neighbouring items, and the marker is the screen
    // angle at which an item should come to rest.
    UIRotateScrollPan* wheel(int items, float step, float marker)
    {
        Vector<Node*> nodes;
        for (int i = 0; i < items; ++i) nodes.pushBack(components::flatSprite(40, 40, Color4B(200, 80, 80, 255)));
        UIRotateScrollPan* menu = UIRotateScrollPan::create(nodes, 200.f, step);
        EXPECT_NE(menu, nullptr);
        menu->setPosition(kCentre);
        menu->setMarkerDegree(marker);
        menu->setRotateEventCallBack([this](Ref*, int index) { selected.push_back(index); });
        scene->addChild(menu);
        // Lets the menu run one update before a test reads it.
        stepFrames(1);
        return menu;
    }
    // Collects the tags of the items now visible. The tags serve as item indices, the same numbers
    // the selection callback reports.
    static std::set<int> visible(UIRotateScrollPan* menu)
    {
        std::set<int> out;
        for (Node* item : menu->getWheel()->getChildren()) {
            if (item->isVisible()) out.insert(item->getTag());
        }
        return out;
    }
    // An item lies exactly at the marker: its screen angle is the marker's.
    static bool itemAtMarker(UIRotateScrollPan* menu, float marker)
    {
        for (Node* item : menu->getWheel()->getChildren()) {
            // Adding 720 before fmod keeps the value positive for wheels turned clockwise by up to
            // two circles, because fmod keeps the sign of its input. An item at 45 degrees on a
            // wheel rotated by -45 gives 45 + 45 = 90, the top.
            const float screen = std::fmod(float(UIRotateScrollPan::angleOf(item)) - menu->getWheel()->getRotation() +
                                               720.f, 360.f);
            if (item->isVisible() && std::abs(screen - marker) < 1e-3f) return true;
        }
        return false;
    }
    std::vector<int> selected;
};

TEST_F(WheelMenuTest, AFlickCoastsSlowsAndSnapsAnItemToTheMarker)
{
    // Eight items 45 degrees apart fill the circle, and the marker at 90 degrees is its top.
    UIRotateScrollPan* menu = wheel(8, 45.f, 90.f);
    // 300 units upwards at the right of the centre (counter-clockwise) in about half a second.
    const Vec2 start = kCentre + Vec2(150, 0);
    touchBegan(start);
    for (int i = 1; i <= 30; ++i) touchMoved(start + Vec2(0, 10.f * float(i)));
    const float dragged = menu->getWheel()->getRotation();
    EXPECT_NEAR(dragged, -30.f, 1e-3) << "thirty steps of 10 turn it 1 degree each, counter-clockwise";
    touchEnded(start + Vec2(0, 300));
    const float speed = menu->getStartSpeed();
    // 300 units in about half a second make 600 units per second. The margin allows for a frame
    // more or less in the measured time.
    EXPECT_NEAR(speed, 600.f, 25.f);
    EXPECT_TRUE(logContains("operator() : "));
    EXPECT_TRUE(menu->isAutoTurning());
    int frames = 0;
    // A coast at this speed lasts about 45 frames, so the cap of 200 is reached only if the wheel
    // never stops.
    while (menu->isAutoTurning() && frames < 200) {
        stepFrames(1);
        ++frames;
    }
    // 600 / 800 is 0.75 s. Two frames of tolerance cover the start and the end of the coast.
    EXPECT_NEAR(frames / 60.f, speed / 800.f, 2.f / 60.f) << "it coasts for speed / 800 seconds";
    EXPECT_LT(menu->getWheel()->getRotation(), dragged - 40.f) << "coasting goes on counter-clockwise";
    EXPECT_TRUE(itemAtMarker(menu, 90.f));
    // Has to be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), menu->getSelectedIndex());
    const Node* chosen = menu->getWheel()->getChildByTag(menu->getSelectedIndex());
    // Checks that the item at the marker is the one reported as selected, not just some item.
    EXPECT_NEAR(std::fmod(UIRotateScrollPan::angleOf(chosen) - menu->getWheel()->getRotation() + 720.f, 360.f), 90.f,
                1e-3);
    // Compares neighbours only: an item may be reported again after another one has passed the
    // marker, but not twice in a row.
    for (size_t i = 1; i < selected.size(); ++i) EXPECT_NE(selected[i], selected[i - 1]) << "reported once each";
}

TEST_F(WheelMenuTest, ATapDoesNotSpinTheWheelAndTheItemAtTheMarkerIsNotReportedAgain)
{
    UIRotateScrollPan* menu = wheel(8, 45.f, 0.f);
    tap(kCentre + Vec2(100, 0));
    // Longer than the 0.75 s coast of the flick test, so a spin started by the tap would have
    // shown by now.
    step(1.5f);
    EXPECT_EQ(menu->getWheel()->getRotation(), 0.f);
    EXPECT_TRUE(selected.empty()) << "item 0 starts at the marker, selected";
    // A drag of one step's worth clockwise (rightwards above the centre) brings item 1 from
    // 45 degrees down to the marker.
    touchBegan(kCentre + Vec2(0, 150));
    // 45 moves of 10 units turn the wheel 1 degree each, as in the flick test, but clockwise, so
    // the rotation rises to 45.
    for (int i = 1; i <= 45; ++i) touchMoved(kCentre + Vec2(10.f * float(i), 150));
    touchCancelled(kCentre + Vec2(450, 150)); // no coast after a cancel
    step(0.2f);
    EXPECT_FALSE(menu->isAutoTurning());
    EXPECT_NEAR(menu->getWheel()->getRotation(), 45.f, 1e-3);
    // Item 1 ends at 45 - 45 = 0 degrees, the marker, and is reported once although the cancel and
    // the snap follow.
    EXPECT_THAT(selected, ElementsAre(1));
}

TEST_F(WheelMenuTest, RestingRotationsSnapToTheNearestMarkerPosition)
{
    struct Case { float step, marker, rotation, snapped; };
    // A resting rotation is a multiple of the step minus the marker. With step 45 and marker 10
    // these are -10, 35 and 80, so 20 goes to 35, which is 15 away, and not to -10, which is 30
    // away. With step 30 and marker 0, -44 goes to -30, which is 14 away against 16 for -60.
    for (const Case& c : {Case{30.f, 90.f, 100.f, 90.f}, Case{30.f, 90.f, 80.f, 90.f}, Case{30.f, 0.f, -44.f, -30.f},
                          Case{45.f, 10.f, 20.f, 35.f}}) {
        // Makes just enough items for one full circle, 12 or 8, so that there is an item for each
        // resting position.
        UIRotateScrollPan* menu = wheel(int(360.f / c.step), c.step, c.marker);
        menu->getWheel()->setRotation(c.rotation);
        // At speed 0 there is nothing to coast, which leaves only the snap to test.
        menu->autoRotateWithSpeed(0.f);
        stepFrames(1);
        EXPECT_NEAR(menu->getWheel()->getRotation(), c.snapped, 1e-3) << c.rotation;
        menu->removeFromParent();
    }
}

TEST_F(WheelMenuTest, AWheelLongerThanACircleShowsOneCircleAndCyclesItsItems)
{
    UIRotateScrollPan* eight = wheel(8, 45.f, 0.f);
    EXPECT_EQ(eight->getShownCount(), 8);
    eight->getWheel()->setRotation(-100.f);
    stepFrames(1);
    EXPECT_EQ(visible(eight).size(), 8u);
    eight->removeFromParent();

    // Twelve items at 45 degrees need 540 degrees, but only 360 / 45 = 8 places exist, so four
    // items stay hidden.
    UIRotateScrollPan* twelve = wheel(12, 45.f, 0.f);
    EXPECT_EQ(twelve->getItemCount(), 12);
    EXPECT_EQ(twelve->getShownCount(), 8);
    EXPECT_EQ(visible(twelve).size(), 8u);
    twelve->getWheel()->setRotation(-90.f);
    stepFrames(1);
    // Eight neighbours in cyclic order, running from 6 to 11 and on through 0 and 1, so the list
    // wraps without a gap.
    EXPECT_THAT(visible(twelve), UnorderedElementsAre(6, 7, 8, 9, 10, 11, 0, 1));
    // Each shown item has its own place on the circle.
    std::set<int> screens;
    for (Node* item : twelve->getWheel()->getChildren()) {
        // The wheel stands at -90, so the screen angle is the item's angle plus 90. The second
        // modulo lifts negative remainders: -135 gives -45 and then 315. Two items in the same
        // place would collapse into one entry of the set, and the check below would miss an angle.
        if (item->isVisible()) screens.insert(((UIRotateScrollPan::angleOf(item) + 90) % 360 + 360) % 360);
    }
    EXPECT_THAT(screens, UnorderedElementsAre(0, 45, 90, 135, 180, 225, 270, 315));
}

TEST_F(WheelMenuTest, PicturesComeFromAPatternAndAStepOfZeroMakesNoWheel)
{
    components::writeFlatPng(tempDir(), "wheel_1.png", 30, 30, Color4B(10, 200, 10, 255));
    components::writeFlatPng(tempDir(), "wheel_3.png", 30, 30, Color4B(10, 200, 10, 255));
    // The last two numbers are the first and last picture to try, both included. Only pictures 1
    // and 3 were written above.
    UIRotateScrollPan* menu = UIRotateScrollPan::create(tempDir() + "wheel_%d.png", 100.f, 60.f, 1, 3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getItemCount(), 2) << "the missing second picture is skipped";
    menu->setBg(tempDir() + "wheel_1.png", Vec2(5, 5));
    ASSERT_NE(menu->getBg(), nullptr);
    EXPECT_EQ(menu->getBg()->getPosition(), Vec2(5, 5));

    Vector<Node*> none;
    // The list is empty in both calls, so the logged message is what ties the refusal to the step
    // angle.
    EXPECT_EQ(UIRotateScrollPan::create(none, 100.f, 0.f), nullptr);
    EXPECT_EQ(UIRotateScrollPan::create(none, 100.f, -30.f), nullptr);
    EXPECT_TRUE(logContains("must be above 0 degrees"));
}

} // namespace
