// The endless carousel as the player drags it: wrapping, coasting, the snap to the focus x,
// scrolling to an item, taps; and the decoration list whose items are dragged out upwards.
#include "myComponent/CircularAdapter.h"
#include "myComponent/CircularScrollView.h"
#include "myComponent/DecorationListView.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

// Six items 100 wide in a 600 x 100 view centred at (320, 480): the view's world origin is
// (20, 430), so carousel x maps to world x + 20.
constexpr float kOriginX = 20.f;
constexpr float kRowY = 480.f;

// The tests give positions in the carousel's own coordinates and add kOriginX for the finger.
// Items are numbered from 1 in clicks and in scrollToItem, but from 0 in getItems, so item 3 is
// getItems().at(2).
class CarouselTest : public SceneFixture {
protected:
    template <typename View>
    View* carousel(int items, Node* parent = nullptr)
    {
        View* view = View::create(Size(600, 100));
        view->setPosition(Vec2(320, 480));
        for (int i = 0; i < items; ++i) {
            // Red rises by 40 with each item, which lets a pixel tell the items apart: the third
            // is (80, 120, 200). Seven items is the most that fits in the byte, as 40 * 6 = 240.
            view->addItem(components::flatSprite(100, 80, Color4B(uint8_t(40 * i), 120, 200, 255)));
        }
        (parent ? parent : scene)->addChild(view);
        view->setOnItemClick([this](CircularScrollView*, long index) { clicks.push_back(index); });
        // Runs one frame so that the items have their places before a test reads them.
        stepFrames(1);
        return view;
    }
    // Positions in the order the items were added, not from left to right, so a wrap shows as a
    // jump in a single entry.
    static std::vector<float> xs(CircularScrollView* view)
    {
        std::vector<float> out;
        for (Node* item : view->getItems()) out.push_back(item->getPositionX());
        return out;
    }
    // Finger steps of `dx` (and `dy`) from a start point; the touch stays down.
    void dragBy(const Vec2& from, const Vec2& step, int moves)
    {
        // Each move is measured from the start, so the finger ends at from + step * moves. The
        // caller has to end or cancel the touch itself.
        touchBegan(from);
        for (int i = 1; i <= moves; ++i) touchMoved(from + step * float(i));
    }
    std::vector<long> clicks;
};

TEST_F(CarouselTest, SixItemsWrapFromOneEndToTheOtherAndSnapToTheFocusAfterCoasting)
{
    auto* view = carousel<CircularScrollView>(6);
    // The sixth item would stand at 550; one cycle of 600 less puts it at -50, just left of the
    // first.
    EXPECT_THAT(xs(view), ElementsAre(50, 150, 250, 350, 450, -50));
    EXPECT_EQ(view->getLowerLimit(), -150.f);
    EXPECT_EQ(view->getUpperLimit(), 550.f);
    EXPECT_EQ(view->getCycleLength(), 600.f);
    EXPECT_EQ(view->getFocusX(), 50.f);
    view->setSnapEnable(true);
    int moves = 0;
    view->setMoveCallback([&] { ++moves; });

    dragBy(Vec2(kOriginX + 60, kRowY), Vec2(30, 0), 4); // 120 to the right
    // The fifth item goes 480, 510, 540, 570; the last is over the upper limit of 550, so the
    // cycle of 600 comes off and leaves -30.
    EXPECT_THAT(xs(view), ElementsAre(170, 270, 370, 470, -30, 70)) << "the item at 450 jumps to the left end";
    EXPECT_EQ(moves, 4);
    touchEnded(Vec2(kOriginX + 180, kRowY));
    EXPECT_TRUE(clicks.empty()) << "a drag is no tap";
    step(3.f);
    std::set<float> rest;
    for (float x : xs(view)) {
        // At rest each item must be on the 100 unit grid through the focus x of 50. fmod keeps the
        // sign of its argument, so 1000 is added first: -50 becomes 950, which leaves 50.
        EXPECT_FLOAT_EQ(std::fmod(x + 1000.f, 100.f), 50.f) << x;
        rest.insert(x);
    }
    // A set drops equal values, so six entries mean that no two items ended up on the same place.
    EXPECT_EQ(rest.size(), 6u);
    ASSERT_NE(view->getFocusedItem(), nullptr);
    EXPECT_EQ(view->getFocusedItem()->getPositionX(), 50.f);
    EXPECT_GT(*rest.rbegin(), 170.f + 120.f) << "it coasted on after the finger lifted";
}

TEST_F(CarouselTest, ATapClicksItsItemAndACancelledTouchDoesNot)
{
    auto* view = carousel<CircularScrollView>(6);
    // Carousel x 160 lies in the second item, which is centred at 150 and spans 100 to 200.
    tap(Vec2(kOriginX + 160, kRowY)); // the second slot
    EXPECT_THAT(clicks, ElementsAre(2));
    touchBegan(Vec2(kOriginX + 260, kRowY));
    touchCancelled(Vec2(kOriginX + 260, kRowY));
    step(0.5f);
    EXPECT_THAT(clicks, ElementsAre(2));
    // Half a second after the cancel the items have not moved: it starts no coasting.
    EXPECT_THAT(xs(view), ElementsAre(50, 150, 250, 350, 450, -50));
}

TEST_F(CarouselTest, ScrollToItemBringsItToTheFocusAndRefusesIndexesNamingNoItem)
{
    auto* view = carousel<CircularScrollView>(5);
    // With five items the valid range starts at 1 and ends at 5. The fraction is cut off, so 0.5
    // counts as 0 and is refused, while 3.7 further down is taken as 3.
    for (float index : {0.f, 0.5f, 6.f, -1.f}) {
        // Emptied each time round, so every index has to produce its own message.
        clearLog();
        view->scrollToItem(index, 1.f);
        EXPECT_TRUE(logContains("CircularScrollView : scrollToItem : index is out of range")) << index;
    }
    EXPECT_THAT(xs(view), ElementsAre(50, 150, 250, 350, -50));
    view->scrollToItem(3.7f, 0.5f); // item 3, 200 to the left in half a second
    step(0.25f);
    // Halfway in time is halfway in distance: from 250 towards 50 gives 150. The scroll runs at
    // 400 units a second, so the tolerance of 8 allows for about one frame.
    EXPECT_NEAR(view->getItems().at(2)->getPositionX(), 150.f, 8.f);
    step(0.35f);
    // The first item stops on the lower limit (-150), which is not below it: no wrap.
    EXPECT_THAT(xs(view), ElementsAre(FloatNear(-150, 0.01), FloatNear(-50, 0.01), FloatNear(50, 0.01),
                                      FloatNear(150, 0.01), FloatNear(250, 0.01)));
    view->scrollToLast(0.f); // no time: at once
    // Read without a frame in between, because a duration of 0 moves the items inside the call.
    EXPECT_EQ(view->getItems().at(4)->getPositionX(), 50.f);
}

TEST_F(CarouselTest, NoneOrOneItemDrawsAndScrollsWithoutWrapping)
{
    auto* empty = carousel<CircularScrollView>(0);
    dragBy(Vec2(kOriginX + 100, kRowY), Vec2(20, 0), 3);
    touchEnded(Vec2(kOriginX + 160, kRowY));
    step(0.2f);
    EXPECT_TRUE(empty->getItems().empty());
    // The next carousel stands in the same place and must get the touches alone.
    empty->removeFromParent();

    auto* one = carousel<CircularScrollView>(1);
    EXPECT_THAT(xs(one), ElementsAre(50));
    // Without inertia the item stays exactly where the finger leaves it, so its position can be
    // checked right after the release: 50 + 5 * 100 = 550.
    one->setInertiaEnable(false);
    dragBy(Vec2(kOriginX + 50, kRowY), Vec2(100, 0), 5);
    touchEnded(Vec2(kOriginX + 550, kRowY));
    EXPECT_THAT(xs(one), ElementsAre(550)) << "a lone item does not wrap";
}

TEST_F(CarouselTest, TheAdapterFillsTheCarouselAndFramesItsItemsExceptForChains)
{
    auto* view = carousel<CircularScrollView>(0);
    CircularAdapter* adapter = CircularAdapter::create(view);
    // Creating the adapter is enough to attach it; the view needs no separate call.
    EXPECT_EQ(view->getAdapter(), adapter);
    Vector<Node*> items;
    for (int i = 0; i < 3; ++i) items.pushBack(components::flatSprite(100, 80, Color4B(200, 50, 50, 255)));
    adapter->setDatas(items);
    EXPECT_EQ(view->getItems().size(), 3u);
    for (Node* item : view->getItems()) {
        // Items that come through the adapter get a hidden frame as a child, centred on them: half
        // of 100 x 80 is (50, 40).
        Node* frame = item->getChildByTag(CircularAdapter::kSelectFrameTag);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(frame->getPosition(), Vec2(50, 40));
    }
    // The type has to be set before addData, which looks at it when the item comes in and then
    // leaves the frame out.
    adapter->setType("chain");
    Node* chain = components::flatSprite(100, 80, Color4B(50, 50, 200, 255));
    adapter->addData(chain);
    EXPECT_EQ(chain->getChildByTag(CircularAdapter::kSelectFrameTag), nullptr);
    EXPECT_EQ(adapter->getCount(), 4);
    tap(Vec2(kOriginX + 150, kRowY));
    EXPECT_THAT(clicks, ElementsAre(2));
}

// The copy of a dragged item is placed in the list's grandparent, so the fixture builds two levels
// above the list and offsets them, which makes a position given in the wrong coordinates differ by
// 100.
class DecorationListTest : public CarouselTest {
protected:
    // scene -> grand (at (100, 0)) -> holder (at (-100, 0)) -> list: the list sits where it
    // would on the scene, and its copies go into grand.
    DecorationListView* list()
    {
        grand = Node::create();
        grand->setPosition(Vec2(100, 0));
        scene->addChild(grand);
        Node* holder = Node::create();
        holder->setPosition(Vec2(-100, 0));
        grand->addChild(holder);
        DecorationListView* view = carousel<DecorationListView>(6, holder);
        view->setDragMoveCallback([this](long i, const Vec2& p) { dragged.emplace_back(i, p); });
        view->setDropCallback([this](long i, const Vec2& p) { dropped.emplace_back(i, p); });
        return view;
    }
    Node* grand = nullptr;
    std::vector<std::pair<long, Vec2>> dragged;
    std::vector<std::pair<long, Vec2>> dropped;
};

TEST_F(DecorationListTest, AnItemDraggedStraightUpLeavesAsACopyAndIsDropped)
{
    DecorationListView* view = list();
    // Taken before the touch, so that a copy left behind in grand shows up as one child too many.
    const size_t before = grand->getChildrenCount();
    dragBy(Vec2(kOriginX + 250, kRowY), Vec2(0, 30), 4); // the third item, straight up
    ASSERT_NE(view->getDragCopy(), nullptr);
    EXPECT_TRUE(view->isDraggingOut());
    EXPECT_TRUE(view->getDragCopy()->isVisible());
    EXPECT_EQ(view->getDragCopy()->getParent(), grand);
    EXPECT_EQ(view->getDragCopy()->getLocalZOrder(), 1000);
    // World (270, 600) in the coordinates of grand, which starts at x 100, is (170, 600).
    EXPECT_EQ(view->getDragCopy()->getPosition(), Vec2(kOriginX + 250 - 100, kRowY + 120));
    // The list's view ends at y 530, so at y 600 only the copy can give this colour, that of the
    // third item.
    EXPECT_EQ(readDesignPixel(Vec2(kOriginX + 250, kRowY + 120)), Color4B(80, 120, 200, 255));
    // One report for each of the four moves, the first included.
    ASSERT_EQ(dragged.size(), 4u);
    EXPECT_EQ(dragged.back().first, 3);
    EXPECT_THAT(xs(view), ElementsAre(50, 150, 250, 350, 450, -50)) << "dragging out does not scroll";
    touchEnded(Vec2(kOriginX + 250, kRowY + 120));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].first, 3);
    // The drop is reported in the coordinates of grand too, not in those of the world or of the
    // list.
    EXPECT_EQ(dropped[0].second, Vec2(kOriginX + 150, kRowY + 120));
    EXPECT_EQ(view->getDragCopy(), nullptr);
    EXPECT_EQ(grand->getChildrenCount(), before);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DecorationListTest, ASidewaysDragScrollsAndATapLeavesNoStrayCopy)
{
    DecorationListView* view = list();
    const size_t before = grand->getChildrenCount();
    // Keeps the list from coasting after the release, so the taps below meet items at rest.
    view->setInertiaEnable(false);
    dragBy(Vec2(kOriginX + 150, kRowY), Vec2(20, 5), 3);
    EXPECT_EQ(view->getDragCopy(), nullptr);
    EXPECT_EQ(view->getItems().at(0)->getPositionX(), 50.f + 60.f) << "every step scrolls, the first included";
    touchEnded(Vec2(kOriginX + 210, kRowY + 15));
    EXPECT_TRUE(dropped.empty());
    // After the scroll of 60 the first item is centred at 110 and spans 60 to 160, so these taps
    // land on it.
    for (int i = 0; i < 3; ++i) tap(Vec2(kOriginX + 150, kRowY));
    EXPECT_EQ(grand->getChildrenCount(), before) << "each tap's hidden copy is gone";
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(DecorationListTest, ARefusedItemOrAGapPassesTheTouchOn)
{
    DecorationListView* view = list();
    std::vector<long> asked;
    // Refuses the second item only and records each question, to show which items are asked about
    // and how often.
    view->setDragPermission([&](long index, const Vec2&) {
        asked.push_back(index);
        return index != 2;
    });
    const size_t before = grand->getChildrenCount();
    dragBy(Vec2(kOriginX + 150, kRowY), Vec2(0, 30), 3);
    touchEnded(Vec2(kOriginX + 150, kRowY + 90));
    // Three moves but a single question: the answer holds for the whole touch.
    EXPECT_THAT(asked, ElementsAre(2));
    EXPECT_EQ(grand->getChildrenCount(), before);
    EXPECT_TRUE(dropped.empty());
    // The items are 80 high around y 480 and end at 520, the view at 530, so a touch at y 525 is
    // in the list but on no item.
    dragBy(Vec2(kOriginX + 250, kRowY + 45), Vec2(30, 0), 3); // above the items, inside the view
    touchEnded(Vec2(kOriginX + 340, kRowY + 45));
    // Neither touch scrolled the list: not the upward one on the refused item, nor the 90 units
    // sideways that began off the items.
    EXPECT_THAT(xs(view), ElementsAre(50, 150, 250, 350, 450, -50));
}

} // namespace
