// The selection frames of the item grids: the frame follows the player's choice, each
// category remembers its own, the nail screens' wrapped items and the press reports.
#include "component/gridview/GridView.h"
#include "myComponent/IAPAdapter.h"
#include "myComponent/IAPAdapterExt.h"
#include "myComponent/IAPAdapterM.h"
#include "myComponent/IapRewardAdapter.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

const char* kBorder = "content/border.png";
const Color4B kRed(230, 30, 30, 255);

// Item positions in the grid and in setChoose count from 1, so getItemNode(1) is the first cell.
// The press reports of IAPAdapterExt count from 0.
class GridAdaptersTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        grid = GridView::create(Size(600, 400));
        grid->setPosition(Vec2(320, 480));
        scene->addChild(grid);
        grid->setDirection(GridView::HORIZONTAL, 1);
        grid->setHSpace(10);
    }
    static Vector<Node*> cells(int count)
    {
        Vector<Node*> nodes;
        for (int i = 0; i < count; ++i) nodes.pushBack(components::flatSprite(100, 100, kRed));
        return nodes;
    }
    // Gives null for a cell without a frame, which the tests tell apart from a frame that is there
    // but hidden.
    static Node* frameOf(Node* cell) { return cell->getChildByTag(IAPAdapter::kFrameTag); }
    // 1-based positions of the cells whose frame shows.
    std::vector<long> framed() const
    {
        std::vector<long> shown;
        // The walk relies on getItemNode giving null one past the last cell. Cells without a frame
        // are passed over, so an empty result can mean hidden frames as well as none at all.
        for (long i = 1; Node* cell = grid->getItemNode(i); ++i) {
            if (Node* frame = frameOf(cell); frame && frame->isVisible()) shown.push_back(i);
        }
        return shown;
    }
    // Converting half the node's size from its own space finds the centre whatever the node's
    // anchor or parent, in the coordinates the touches use.
    static Vec2 centreOf(Node* node)
    {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    GridView* grid = nullptr;
};

TEST_F(GridAdaptersTest, TheFrameFollowsTheTappedItemAndEachCategoryRemembersItsChoice)
{
    IapRewardAdapter* adapter = IapRewardAdapter::createR(grid, kBorder);
    // As the make-up table does: the click moves the frame and remembers the choice.
    grid->setOnItemClick([adapter](GridView*, long index) { adapter->setChoose(index); });
    // setData fills the grid and names the category; defaultChoose then frames that category's
    // remembered item. It has to come second, because the choice is looked up under the current
    // category.
    adapter->setData(cells(5), "lips");
    adapter->defaultChoose();
    stepFrames(1);
    EXPECT_THAT(framed(), ElementsAre(1)) << "a new category frames its first item";
    tap(centreOf(grid->getItemNode(4)));
    EXPECT_THAT(framed(), ElementsAre(4));
    EXPECT_EQ(adapter->getType(), "lips");

    adapter->setData(cells(3), "eyes");
    adapter->defaultChoose();
    stepFrames(1);
    EXPECT_THAT(framed(), ElementsAre(1));
    EXPECT_EQ(grid->getItems().size(), 3u) << "the old cells left the grid";

    // These cells are new, so a frame on the fourth can come only from the choice remembered for
    // "lips".
    adapter->setData(cells(5), "lips");
    adapter->defaultChoose();
    stepFrames(1);
    EXPECT_THAT(framed(), ElementsAre(4));
}

TEST_F(GridAdaptersTest, AChoiceOutOfRangeIsRememberedAndFramesNothing)
{
    IAPAdapter* adapter = IAPAdapter::create(grid, kBorder);
    adapter->setData(cells(5), "hair");
    adapter->setChoose(3);
    EXPECT_THAT(framed(), ElementsAre(3));
    // With five cells the valid positions are 1 to 5, so 0 and 9 miss on either side.
    for (long index : {0L, 9L}) {
        SCOPED_TRACE(index);
        adapter->setChoose(index);
        EXPECT_TRUE(framed().empty());
        // Choosing 2 in between gives the memory a valid value to fall back on: if the bad index
        // were not stored after it, defaultChoose would frame cell 2.
        adapter->setChoose(2);
        adapter->setChoose(index);
        adapter->defaultChoose();
        EXPECT_TRUE(framed().empty());
    }
    // The category shrinks below its remembered choice.
    adapter->setChoose(5);
    // The category keeps its name and so its stored 5, but only two cells are left to frame.
    adapter->setData(cells(2), "hair");
    adapter->defaultChoose();
    EXPECT_TRUE(framed().empty());
    stepFrames(1);
}

TEST_F(GridAdaptersTest, EachCellGetsOneHiddenFrameWhereTheAdapterPutsIt)
{
    // The lambdas in the table capture nothing, so they convert to the plain function pointer;
    // their written return type Adapter* is needed for the types to match.
    struct Case {
        const char* name;
        Adapter* (*make)(GridView*);
        int frameZ;
    };
    const Case cases[] = {
        {"base", [](GridView* g) -> Adapter* { return IAPAdapter::create(g, kBorder); }, 0},
        {"reward", [](GridView* g) -> Adapter* { return IapRewardAdapter::createR(g, kBorder); }, -1},
        {"menu", [](GridView* g) -> Adapter* { return IAPAdapterM::createM(g, kBorder); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter* adapter = c.make(grid);
        Vector<Node*> nodes = cells(2);
        adapter->setDatas(nodes);
        for (Node* cell : nodes) {
            Node* frame = frameOf(cell);
            ASSERT_NE(frame, nullptr);
            EXPECT_FALSE(frame->isVisible());
            EXPECT_EQ(frame->getLocalZOrder(), c.frameZ);
            // The centre of a 100 x 100 cell.
            EXPECT_EQ(frame->getPosition(), Vec2(50, 50));
            // Decorating the cell again adds no second frame.
            adapter->itemView(cell, 1);
            EXPECT_EQ(cell->getChildrenCount(), 1u);
        }
    }
}

TEST_F(GridAdaptersTest, APlayersCrownGetsOneFrameAndItsSizeLogged)
{
    IapRewardAdapter* adapter = IapRewardAdapter::createR(grid, kBorder);
    Vector<Node*> nodes = cells(2);
    nodes.at(1)->setName("DIYItemCrown");
    adapter->setData(nodes, "crown");
    EXPECT_EQ(nodes.at(1)->getChildrenCount(), 1u);
    EXPECT_NE(frameOf(nodes.at(1)), nullptr);
    // Only the renamed cell logs its size, so the text comes once although two cells were set.
    EXPECT_EQ(logCount("=========100.000000,100.000000"), 1);
    stepFrames(1);
}

TEST_F(GridAdaptersTest, WithoutAFrameImageNothingIsFramedOrRemembered)
{
    IAPAdapterExt* adapter = IAPAdapterExt::create(grid, "");
    adapter->setData(cells(3), "nails");
    adapter->setChoose(2);
    EXPECT_EQ(frameOf(grid->getItemNode(2)), nullptr);
    // 1 is also the answer for a category that was never shown, so setChoose(2) has stored
    // nothing.
    EXPECT_EQ(adapter->getChooseIndex("nails"), 1);
    adapter->defaultChoose();
    stepFrames(1);
}

TEST_F(GridAdaptersTest, AMissingFramePictureLogsOnceAndTheCellsStillShow)
{
    IAPAdapter* adapter = IAPAdapter::create(grid, "content/no_such_border.png");
    adapter->setData(cells(4), "hair");
    adapter->setChoose(2);
    EXPECT_EQ(grid->getItems().size(), 4u);
    EXPECT_EQ(frameOf(grid->getItemNode(2)), nullptr);
    // Four cells were set, yet the failed load is logged once in all and not once per cell.
    EXPECT_EQ(logCount("IAPAdapter: selection frame content/no_such_border.png"), 1);
    stepFrames(1);
}

TEST_F(GridAdaptersTest, NailItemsAreWrappedCentredAboveTheirFrame)
{
    IAPAdapterExt* adapter = IAPAdapterExt::create(grid, "content/border_.png");
    Node* oldParent = Node::create();
    Vector<Node*> items;
    for (int i = 0; i < 3; ++i) {
        Sprite* item = components::flatSprite(80, 60, kRed);
        // The items start out with a parent, so the test also shows that the adapter takes them
        // out of it when it wraps them.
        oldParent->addChild(item);
        items.pushBack(item);
    }
    adapter->setData(items, "polish");
    adapter->setChoose(1);
    EXPECT_EQ(oldParent->getChildrenCount(), 0u);
    // Each wrapper has the size of its item, 80 x 60, and holds it at the centre, (40, 30). The
    // item's z order of 10 keeps it above the frame. Positions run from 1, the items list from 0,
    // hence i - 1.
    for (long i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        Node* wrapper = adapter->getItem(i);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper, grid->getItemNode(i));
        EXPECT_EQ(wrapper->getContentSize(), Size(80, 60));
        Node* item = wrapper->getChildByTag(IAPAdapterExt::kItemTag);
        EXPECT_EQ(item, items.at(size_t(i - 1)));
        EXPECT_EQ(item->getLocalZOrder(), 10);
        EXPECT_EQ(item->getPosition(), Vec2(40, 30));
        ASSERT_NE(frameOf(wrapper), nullptr);
        EXPECT_LT(frameOf(wrapper)->getLocalZOrder(), item->getLocalZOrder());
    }
    // With three items, 0 and 4 are the first positions outside the range and give null.
    EXPECT_EQ(adapter->getItem(0), nullptr);
    EXPECT_EQ(adapter->getItem(4), nullptr);
    EXPECT_EQ(adapter->getChooseIndex("polish"), 1);
    EXPECT_EQ(adapter->getChooseIndex("never shown"), 1);
}

TEST_F(GridAdaptersTest, APressedNailItemIsReportedWithItsPosition)
{
    IAPAdapterExt* adapter = IAPAdapterExt::create(grid, "content/border_.png");
    std::vector<std::pair<Sprite*, int>> presses;
    adapter->setItemDownDelegate([&presses](Sprite* item, int position) { presses.emplace_back(item, position); });
    Vector<Node*> items = cells(2);
    Node* plain = Node::create(); // an item that is not a sprite
    plain->setContentSize(Size(100, 100));
    items.pushBack(plain);
    adapter->setData(items, "gems");
    stepFrames(1);
    touchBegan(centreOf(grid->getItemNode(2)));
    EXPECT_EQ(items.at(1)->getDisplayedOpacity(), 150) << "the press shows on the wrapped item";
    touchEnded(centreOf(grid->getItemNode(2)));
    EXPECT_EQ(items.at(1)->getDisplayedOpacity(), 255);
    tap(centreOf(grid->getItemNode(3)));
    adapter->itemDown(Node::create()); // not a cell
    ASSERT_EQ(presses.size(), 3u);
    // Positions count from 0 here, so grid item 2 is reported as 1. The plain node is reported
    // with a null sprite but its true position 2, and a node that is no cell gives null and -1.
    EXPECT_THAT(presses[0], Pair(items.at(1), 1));
    EXPECT_THAT(presses[1], Pair(nullptr, 2));
    EXPECT_THAT(presses[2], Pair(nullptr, -1));
}

TEST_F(GridAdaptersTest, TheListeningAdapterHearsPressReleaseAndCancel)
{
    IAPAdapterM* adapter = IAPAdapterM::createM(grid, kBorder);
    std::vector<std::pair<long, int>> events;
    adapter->setTouchListener([&](Node* node, IAPAdapterM::TouchEventType type) {
        // getIndexByNode counts from 1, so the second cell is recorded as 2.
        events.emplace_back(adapter->getIndexByNode(node), type);
    });
    adapter->setDatas(cells(3));
    stepFrames(1);
    tap(centreOf(grid->getItemNode(2)));
    const Vec2 third = centreOf(grid->getItemNode(3));
    // A press that then moves 40 to the left ends in CANCEL, where the tap before it ended in UP.
    drag(third, third + Vec2(-40, 0), 2);
    EXPECT_THAT(events, ElementsAre(Pair(2, IAPAdapterM::DOWN), Pair(2, IAPAdapterM::UP),
                                    Pair(3, IAPAdapterM::DOWN), Pair(3, IAPAdapterM::CANCEL)));
    // A null node and a node outside the grid both give -1, which is no valid position.
    EXPECT_EQ(adapter->getIndexByNode(nullptr), -1);
    EXPECT_EQ(adapter->getIndexByNode(Node::create()), -1);
}

} // namespace
