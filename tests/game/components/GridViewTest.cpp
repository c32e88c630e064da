// The item grid as the player uses it: cells laid out in rows and columns, dragged with the
// finger, coasting after a fling and springing back past an end, scrolling itself on request,
// tapped cells reported by position with their press feedback, and drawn clipped to its view.
#include "component/gridview/Adapter.h"
#include "component/gridview/GridView.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ContainerScrollView.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

using namespace engine;
using components::near;
using ::testing::ElementsAre;

namespace {

const Color4B kRed(230, 30, 30, 255);
const Color4B kBlue(20, 40, 220, 255);

class GridViewTest : public SceneFixture {
protected:
    // A grid of the view size centred at (320, 480), added to the scene.
    GridView* grid(const Size& view, GridView::Direction direction, int n)
    {
        GridView* g = GridView::create(view);
        g->setPosition(Vec2(320, 480));
        scene->addChild(g);
        g->setDirection(direction, n);
        g->setOnItemClick([this](GridView*, long index) { clicks.push_back(index); });
        return g;
    }
    // count cells of w x h on a plain adapter.
    Adapter* fill(GridView* g, int count, float w, float h)
    {
        Adapter* adapter = Adapter::create(g);
        Vector<Node*> cells;
        for (int i = 0; i < count; ++i) cells.pushBack(components::flatSprite(int(w), int(h), kRed));
        adapter->setDatas(cells);
        return adapter;
    }
    static Vec2 centreOf(Node* node)
    {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    float containerY(GridView* g) const { return g->getContainer()->getPositionY(); }

    std::vector<long> clicks;
};

TEST_F(GridViewTest, HorizontalGridOfTwoRowsFillsColumnsTopToBottom)
{
    GridView* g = grid(Size(300, 300), GridView::HORIZONTAL, 2);
    g->setMarginTop(15);
    g->setHSpace(10);
    g->setVSpace(5);
    fill(g, 7, 100, 80);
    stepFrames(1);
    EXPECT_EQ(g->getColumns(), 4);
    // Columns 110 apart from x 50; rows at 300 - 15 - 40 and 85 lower.
    const std::vector<Vec2> expected = {{50, 245}, {50, 160}, {160, 245}, {160, 160},
                                        {270, 245}, {270, 160}, {380, 245}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->getItemNode(long(i) + 1)->getPosition(), expected[i]);
        EXPECT_EQ(g->getItemNode(long(i) + 1)->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    EXPECT_EQ(g->getContainer()->getContentSize(), Size(430, 300));
    EXPECT_FLOAT_EQ(g->getUpperBound(), 0.f);
    EXPECT_FLOAT_EQ(g->getLowerBound(), -130.f);
    EXPECT_FLOAT_EQ(g->getMaxOffset(), -130.f);
    EXPECT_TRUE(logContains("x = 50.000000,y = 245.000000"));
    EXPECT_EQ(g->getItemNode(0), nullptr);
    EXPECT_EQ(g->getItemNode(8), nullptr);
}

TEST_F(GridViewTest, BoundsAreRightBeforeTheFirstDraw)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    g->setVSpace(10);
    fill(g, 5, 100, 100);
    // No frame yet: the screen puts the list at its end right after filling it.
    EXPECT_FLOAT_EQ(g->getMaxOffset(), 240.f);
    EXPECT_FLOAT_EQ(g->getLowerBound(), 300.f);
    EXPECT_FLOAT_EQ(g->getUpperBound(), 540.f);
    g->setContentOffset(g->getMaxOffset());
    EXPECT_FLOAT_EQ(g->getContentOffset(), 240.f);
    EXPECT_FLOAT_EQ(containerY(g), 540.f);
}

TEST_F(GridViewTest, AnEmptyGridSpringsBackFromAnyDrag)
{
    for (GridView::Direction direction : {GridView::VERTICAL, GridView::HORIZONTAL}) {
        SCOPED_TRACE(direction);
        GridView* g = grid(Size(300, 300), direction, 1);
        stepFrames(1);
        const Vec2 rest = g->getContainer()->getPosition();
        touchBegan(Vec2(320, 480));
        touchMoved(Vec2(340, 500));
        touchMoved(Vec2(370, 530));
        EXPECT_NE(g->getContainer()->getPosition(), rest);
        touchEnded(Vec2(370, 530));
        step(0.35f);
        EXPECT_EQ(g->getContainer()->getPosition(), rest);
        g->removeFromParent();
    }
}

TEST_F(GridViewTest, DragMovesTheContainerAlongTheAxisOnly)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    fill(g, 20, 100, 100);
    stepFrames(1);
    touchBegan(Vec2(320, 400));
    touchMoved(Vec2(330, 420));
    touchMoved(Vec2(335, 450));
    EXPECT_EQ(g->getContainer()->getPosition(), Vec2(0, 350));
    EXPECT_FLOAT_EQ(g->getContentOffset(), 50.f);
    touchCancelled(Vec2(335, 450));
}

TEST_F(GridViewTest, AFlingCoastsByNineTenthsAFrameAndStopsAtOneUnit)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    fill(g, 40, 100, 100);
    stepFrames(1);
    touchBegan(Vec2(320, 400));
    touchMoved(Vec2(320, 410));
    touchMoved(Vec2(320, 440));
    // The release frame made the first coasting step (27); each later one is 0.9 of the last.
    touchEnded(Vec2(320, 440));
    float last = containerY(g);
    EXPECT_FLOAT_EQ(last, 300.f + 40.f + 27.f);
    float expectedStep = 27.f;
    int frames = 0;
    for (; frames < 100; ++frames) {
        stepFrames(1);
        const float now = containerY(g);
        if (now == last) break;
        expectedStep *= 0.9f;
        EXPECT_NEAR(now - last, expectedStep, 1e-3f);
        last = now;
    }
    // 30 x 0.9^n drops to 1 or less at n = 33: the step of that frame still moves.
    EXPECT_EQ(frames, 32);
    EXPECT_LE(expectedStep, 1.f);
    EXPECT_GT(expectedStep / 0.9f, 1.f);
    stepFrames(10);
    EXPECT_EQ(containerY(g), last);
}

TEST_F(GridViewTest, APullPastTheStartSpringsBackInThreeTenthsOfASecond)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    g->setVSpace(10);
    fill(g, 5, 100, 100);
    stepFrames(1);
    touchBegan(Vec2(320, 500));
    touchMoved(Vec2(320, 480));
    touchMoved(Vec2(320, 450));
    EXPECT_FLOAT_EQ(containerY(g), 250.f);
    touchEnded(Vec2(320, 450));
    int frames = 1;
    while (containerY(g) != 300.f && frames < 60) {
        EXPECT_LT(containerY(g), 300.f);
        stepFrames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(containerY(g), 300.f);
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_FALSE(g->isAutoScrolling());
    stepFrames(5);
    EXPECT_EQ(containerY(g), 300.f);
}

TEST_F(GridViewTest, ATapReportsTheCellsPositionAfterItsPressFeedback)
{
    GridView* g = grid(Size(300, 400), GridView::VERTICAL, 1);
    fill(g, 5, 100, 100);
    stepFrames(1);
    Node* third = g->getItemNode(3);
    touchBegan(centreOf(third));
    EXPECT_EQ(third->getOpacity(), 150);
    EXPECT_EQ(g->getItemNode(2)->getOpacity(), 255);
    touchEnded(centreOf(third));
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_THAT(clicks, ElementsAre(3));
}

TEST_F(GridViewTest, FingerTravelOfMoreThanTenUnitsCancelsThePress)
{
    GridView* g = grid(Size(300, 400), GridView::VERTICAL, 1);
    fill(g, 5, 100, 100);
    stepFrames(1);
    Node* first = g->getItemNode(1);
    const Vec2 p = centreOf(first);
    touchBegan(p);
    touchMoved(p + Vec2(0, 4));
    EXPECT_EQ(first->getOpacity(), 150);
    touchMoved(p + Vec2(0, 11)); // 4 + 7 = 11 > 10
    EXPECT_EQ(first->getOpacity(), 255);
    touchEnded(p + Vec2(0, 11));
    EXPECT_TRUE(clicks.empty());

    // A cancelled touch never clicks either.
    touchBegan(centreOf(g->getItemNode(2)));
    EXPECT_EQ(g->getItemNode(2)->getOpacity(), 150);
    touchCancelled(centreOf(g->getItemNode(2)));
    EXPECT_EQ(g->getItemNode(2)->getOpacity(), 255);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridViewTest, DragsWithoutAPressedCellOrAnAdapterAreSafe)
{
    // Begun in the gap between two cells.
    GridView* g = grid(Size(300, 400), GridView::HORIZONTAL, 1);
    g->setHSpace(40);
    fill(g, 5, 100, 100);
    stepFrames(1);
    const Vec2 gap = centreOf(g->getItemNode(1)) + Vec2(70, 0);
    ASSERT_EQ(g->getItemNode(1)->getBoundingBox().containsPoint(g->convertToNodeSpace(gap)), false);
    drag(gap, gap + Vec2(-60, 0), 4);
    EXPECT_TRUE(clicks.empty());

    // Cells given straight to a grid with no adapter: taps click, drags cancel quietly.
    GridView* bare = grid(Size(300, 400), GridView::VERTICAL, 1);
    g->setVisible(false);
    for (int i = 0; i < 3; ++i) bare->addGridChild(components::flatSprite(100, 100, kRed));
    stepFrames(1);
    const Vec2 cell = centreOf(bare->getItemNode(2));
    drag(cell, cell + Vec2(0, 30), 3);
    tap(centreOf(bare->getItemNode(2)));
    EXPECT_THAT(clicks, ElementsAre(2));
    // A cell removed while the finger is on it is not clicked.
    touchBegan(centreOf(bare->getItemNode(1)));
    bare->removeItem(bare->getItemNode(1));
    touchEnded(Vec2(320, 480));
    EXPECT_THAT(clicks, ElementsAre(2));
}

TEST_F(GridViewTest, AddingACellTwiceOrRemovingAStrangerChangesNothing)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    fill(g, 2, 100, 100);
    Node* first = g->getItemNode(1);
    g->addGridChild(first);
    EXPECT_EQ(g->getItems().size(), 2u);
    Node* stranger = Node::create();
    g->removeItem(stranger);
    EXPECT_EQ(g->getItems().size(), 2u);
    g->removeItem(first);
    EXPECT_EQ(g->getItems().size(), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(GridViewTest, ZeroColumnsCountAsOne)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 0);
    fill(g, 3, 100, 100);
    stepFrames(1);
    EXPECT_EQ(g->getColumns(), 1);
    EXPECT_EQ(g->getRows(), 3);
}

TEST_F(GridViewTest, SettingTheSameAdapterAgainKeepsIt)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    Adapter* adapter = fill(g, 3, 100, 100);
    stepFrames(1); // the pool has let go: the grid holds the only reference
    g->setAdapter(adapter);
    EXPECT_EQ(g->getAdapter(), adapter);
    EXPECT_EQ(adapter->getCount(), 3);
    tap(centreOf(g->getItemNode(1)));
    EXPECT_THAT(clicks, ElementsAre(1));
}

TEST_F(GridViewTest, AnAdapterThatOutlivesItsGridForgetsIt)
{
    GridView* g = grid(Size(300, 300), GridView::VERTICAL, 1);
    RefPtr<Adapter> adapter(fill(g, 3, 100, 100));
    // Replaced, an adapter lets go of the grid too.
    RefPtr<Adapter> replaced(Adapter::create(g));
    EXPECT_EQ(g->getAdapter(), replaced.get());
    EXPECT_EQ(adapter->getGrid(), nullptr);
    EXPECT_EQ(replaced->getGrid(), g);
    g->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(replaced->getGrid(), nullptr);
    adapter->addData(components::flatSprite(10, 10, kRed)); // no grid to join: no crash
    EXPECT_EQ(adapter->getCount(), 4);
}

// --- Requested scrolls --------------------------------------------------------------------

class GridViewScrollTest : public GridViewTest {
protected:
    void SetUp() override
    {
        GridViewTest::SetUp();
        g = grid(Size(300, 300), GridView::VERTICAL, 1);
        g->setVSpace(10);
        fill(g, 5, 100, 100); // offsets 0 to 240
    }
    GridView* g = nullptr;
};

TEST_F(GridViewScrollTest, TheFirstRequestStartsOnTheThirdFrameAndLaterOnesOnTheSecond)
{
    g->scrollToRightAndBottom(0.5f, false);
    stepFrames(2);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 0.f);
    stepFrames(1);
    EXPECT_GT(g->getContentOffset(), 0.f);
    EXPECT_TRUE(g->isAutoScrolling());
    step(0.5f);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 240.f);
    EXPECT_FALSE(g->isAutoScrolling());

    g->scrollToLeftAndTop(0.5f, false);
    stepFrames(1);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 240.f);
    stepFrames(1);
    EXPECT_LT(g->getContentOffset(), 240.f);
    step(0.5f);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 0.f);
}

TEST_F(GridViewScrollTest, JumpToTheEndThenRunBackToTheStart)
{
    // As the make-up table shows its list: the later request replaces the earlier one.
    g->scrollToRightAndBottom(0.f, true);
    g->scrollToLeftAndTop(0.8f, true);
    stepFrames(2);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 0.f);
    stepFrames(1);
    // At the end, less the first step back (240 / 0.8 s for one frame).
    EXPECT_NEAR(g->getContentOffset(), 240.f - 5.f, 1e-3f);
    step(0.7f);
    EXPECT_GT(g->getContentOffset(), 0.f);
    step(0.1f);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 0.f);
    EXPECT_FALSE(g->isAutoScrolling());
}

TEST_F(GridViewScrollTest, NoDurationLandsAtOnce)
{
    std::vector<int> states;
    g->setScrollListener([&states](GridView::ScrollState state, float) { states.push_back(state); });
    g->scrollToRightAndBottom(0.f, false);
    stepFrames(3);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 240.f);
    EXPECT_FALSE(g->isAutoScrolling());
    EXPECT_THAT(states, ElementsAre(GridView::AUTO_SCROLL_START, GridView::AUTO_SCROLL_END));
    stepFrames(3);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 240.f);
}

TEST_F(GridViewScrollTest, TheListenerHearsDragsReleaseAndAutoScrollSteps)
{
    std::vector<int> states;
    g->setScrollListener([&states](GridView::ScrollState state, float) {
        if (states.empty() || states.back() != state) states.push_back(state);
    });
    stepFrames(1);
    touchBegan(Vec2(320, 480));
    touchMoved(Vec2(320, 470));
    touchMoved(Vec2(320, 460)); // 40 past the start
    touchEnded(Vec2(320, 460));
    step(0.5f);
    EXPECT_THAT(states, ElementsAre(GridView::DRAG_START, GridView::DRAG, GridView::RELEASE,
                                    GridView::AUTO_SCROLL_START, GridView::AUTO_SCROLL,
                                    GridView::AUTO_SCROLL_END));
    // A touch-down stops a running return and the next one reports its start again.
    states.clear();
    touchBegan(Vec2(320, 480));
    touchMoved(Vec2(320, 440));
    touchEnded(Vec2(320, 440));
    touchBegan(Vec2(320, 480));
    EXPECT_TRUE(g->getContentOffset() < 0.f);
    touchEnded(Vec2(320, 480));
    step(0.5f);
    EXPECT_EQ(std::count(states.begin(), states.end(), GridView::AUTO_SCROLL_START), 2);
    EXPECT_FLOAT_EQ(g->getContentOffset(), 0.f);
}

// --- Clipping -----------------------------------------------------------------------------

class GridViewClipTest : public GridViewTest {
protected:
    void SetUp() override
    {
        GridViewTest::SetUp();
        scene->addChild(LayerColor::create(kBlue), -1);
    }
    // An enclosing clip: a scroll view of `size` with its lower-left corner at `corner`.
    ContainerScrollView* outerClip(const Size& size, const Vec2& corner)
    {
        ContainerScrollView* outer = ContainerScrollView::create(size);
        outer->setPosition(corner);
        outer->setTouchEnabled(false);
        scene->addChild(outer);
        return outer;
    }
    // A grid of 300 x 300 with its lower-left corner at `corner`, filled by a red cell twice
    // its size, under `parent`.
    GridView* redGrid(Node* parent, const Vec2& corner)
    {
        GridView* g = GridView::create(Size(300, 300));
        g->setAnchorPoint(Vec2::ZERO);
        g->setPosition(corner);
        parent->addChild(g);
        g->setDirection(GridView::VERTICAL, 1);
        fill(g, 1, 600, 600);
        return g;
    }
    bool red(float x, float y) { return near(readDesignPixel(Vec2(x, y)), kRed); }
    bool blue(float x, float y) { return near(readDesignPixel(Vec2(x, y)), kBlue); }
};

TEST_F(GridViewClipTest, AGridAloneDrawsOnlyInsideItsView)
{
    redGrid(scene, Vec2(100, 100));
    stepFrames(1);
    EXPECT_TRUE(red(110, 110));
    EXPECT_TRUE(red(390, 390));
    EXPECT_TRUE(blue(410, 200)); // the cell goes on to x 700, clipped
    EXPECT_TRUE(blue(200, 90));
}

TEST_F(GridViewClipTest, InsideAnotherClipOnlyTheOverlapIsDrawn)
{
    ContainerScrollView* outer = outerClip(Size(300, 300), Vec2(100, 100)); // (100, 100)-(400, 400)
    redGrid(outer->getContainer(), Vec2(150, 150)); // world (250, 250)-(550, 550)
    stepFrames(1);
    EXPECT_TRUE(red(300, 300));
    EXPECT_TRUE(red(395, 395));
    EXPECT_TRUE(blue(405, 300)); // in the grid's view, outside the enclosing clip
    EXPECT_TRUE(blue(240, 300)); // in the enclosing clip, outside the grid's view
    EXPECT_TRUE(blue(500, 500));
    // Whatever the enclosing view draws after the grid is clipped by it again.
    LayerColor* after = LayerColor::create(kRed, 600, 40);
    after->setPosition(Vec2(-100, 0));
    outer->getContainer()->addChild(after, 5);
    stepFrames(1);
    EXPECT_TRUE(red(120, 120));
    EXPECT_TRUE(blue(90, 120));
    EXPECT_TRUE(blue(420, 120));
}

TEST_F(GridViewClipTest, AGridOutsideTheEnclosingClipDrawsNothing)
{
    ContainerScrollView* outer = outerClip(Size(200, 200), Vec2(0, 0));
    redGrid(outer->getContainer(), Vec2(300, 300)); // the cell reaches back over the clip
    stepFrames(1);
    for (const Vec2& p : {Vec2(10, 10), Vec2(190, 190), Vec2(350, 350), Vec2(590, 590)}) {
        SCOPED_TRACE(p.x);
        EXPECT_TRUE(blue(p.x, p.y));
    }
}

} // namespace
