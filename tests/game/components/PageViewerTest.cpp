// The pager of the nail design screen: one page per swipe, the dot of the current page, taps
// on items reported with their page and position, and page numbers out of range.
#include "myComponent/PageViewer.h"

#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

const Color4B kRed(230, 30, 30, 255);
// The pager spans y 31.5 to 168.5; items stand on its bottom, 60 high.
constexpr float kEmptyY = 150.f;

// Two countings meet in these tests: addItem, getItem, setPage, scrollToPage and
// pageChangeCallback number pages and items from 1, while getPages, getDots, getCurPageIndex and
// the item click delegate count from 0. Page 2 as passed to getItem is therefore index 1 in pageX
// and selectedDot.
class PageViewerTest : public SceneFixture {
protected:
    // `pages` pages of `perPage` items each, dots on, added at (320, 100).
    PageViewer* pager(int pages, int perPage)
    {
        PageViewer* p = PageViewer::create(137);
        p->setPosition(Vec2(320, 100));
        for (int page = 1; page <= pages; ++page) {
            for (int i = 0; i < perPage; ++i) p->addItem(components::flatSprite(60, 60, kRed), page);
        }
        p->setIndicate("content/point_1.png", "content/point_2.png");
        p->setItemClickDelegate([this](Ref* item, int page, int index) { taps.emplace_back(item, page, index); });
        p->pageChangeCallback = [this](int page) { pageChanges.push_back(page); };
        scene->addChild(p);
        // One frame runs before the pager is handed out, so each test starts on one that has been
        // updated and drawn once.
        stepFrames(1);
        return p;
    }
    static float pageX(PageViewer* p, int index) { return p->getPages().at(size_t(index))->getPositionX(); }
    // Finds the dot whose selected picture is visible and returns its index from 0, or -1 when
    // none is. The tagged child is used without a null check, so call this only on a pager whose
    // two dot pictures both loaded.
    static int selectedDot(PageViewer* p)
    {
        int selected = -1;
        for (size_t i = 0; i < p->getDots().size(); ++i) {
            if (p->getDots().at(i)->getChildByTag(PageViewer::kSelectedDotTag)->isVisible()) {
                EXPECT_EQ(selected, -1) << "one dot at a time";
                selected = int(i);
            }
        }
        return selected;
    }
    static Vec2 centreOf(Node* node)
    {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    // Item, page and position of each tap in order, both numbers counted from 0.
    std::vector<std::tuple<Ref*, int, int>> taps;
    // Page numbers counted from 1, in the order the callback gave them. It stays empty through
    // setPage and scrollToPage, which the tests below rely on to tell a swipe from a requested
    // move.
    std::vector<int> pageChanges;
};

TEST_F(PageViewerTest, ItemsStandEvenlyAlongTheBottomOfTheirPage)
{
    PageViewer* p = pager(2, 3);
    ASSERT_EQ(p->getPageCount(), 2);
    EXPECT_EQ(p->getContentSize(), Size(640, 137));
    for (int i = 1; i <= 3; ++i) {
        Node* item = p->getItem(2, i);
        ASSERT_NE(item, nullptr);
        // Each item stands in the middle of its share of the page: for three items on 640 the
        // shares are 213.33 wide, so the centres are 106.67, 320 and 533.33. The y of 0 goes with
        // the bottom-centre anchor checked next.
        EXPECT_EQ(item->getPosition(), Vec2((2.f * float(i) - 1.f) * 640.f / 6.f, 0));
        EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0));
    }
    // Numbers past either end give null: a fourth item of three, a third page of two, and page 0,
    // as counting starts at 1.
    EXPECT_EQ(p->getItem(2, 4), nullptr);
    EXPECT_EQ(p->getItem(3, 1), nullptr);
    EXPECT_EQ(p->getItem(0, 1), nullptr);
    EXPECT_EQ(pageX(p, 1), 640.f);
}

TEST_F(PageViewerTest, ASwipeOfATenthTurnsOnePageAndTheDotFollowsWhenItArrives)
{
    PageViewer* p = pager(3, 2);
    EXPECT_EQ(selectedDot(p), 0);
    // A tenth of the 640 wide page is 64, so these 70 units turn it and the 50 units further down
    // do not.
    drag(Vec2(400, kEmptyY), Vec2(330, kEmptyY), 5);
    EXPECT_THAT(pageChanges, ElementsAre(2));
    EXPECT_EQ(p->getCurPageIndex(), 1);
    EXPECT_EQ(selectedDot(p), 0) << "the dot waits for the turn to end";
    step(0.2f);
    // The pages sit side by side one width apart, so when the second arrives at 0 the first has
    // gone to -640.
    EXPECT_NEAR(pageX(p, 1), 0.f, 0.01f);
    EXPECT_NEAR(pageX(p, 0), -640.f, 0.01f);
    EXPECT_EQ(selectedDot(p), 1);

    // Less than a tenth snaps back without a callback.
    drag(Vec2(400, kEmptyY), Vec2(350, kEmptyY), 5);
    step(0.3f);
    EXPECT_THAT(pageChanges, ElementsAre(2));
    EXPECT_NEAR(pageX(p, 1), 0.f, 0.01f);

    // A swipe to the right turns back.
    drag(Vec2(300, kEmptyY), Vec2(400, kEmptyY), 5);
    step(0.3f);
    EXPECT_THAT(pageChanges, ElementsAre(2, 1));
    EXPECT_NEAR(pageX(p, 0), 0.f, 0.01f);
    EXPECT_EQ(selectedDot(p), 0);
}

TEST_F(PageViewerTest, OnTheLastPageALeftwardSwipeSnapsBack)
{
    PageViewer* p = pager(3, 1);
    p->setPage(3);
    stepFrames(1);
    EXPECT_EQ(selectedDot(p), 2);
    // 200 units is far past the 64 that turn a page, so only the lack of a fourth page holds it
    // back.
    drag(Vec2(500, kEmptyY), Vec2(300, kEmptyY), 5);
    step(0.3f);
    // Covers setPage as well: jumping to page 3 did not call the callback either.
    EXPECT_TRUE(pageChanges.empty());
    EXPECT_EQ(p->getCurPageIndex(), 2);
    EXPECT_NEAR(pageX(p, 2), 0.f, 0.01f);
}

TEST_F(PageViewerTest, OnePageNeverMovesButItsItemsAreTapped)
{
    PageViewer* p = pager(1, 2);
    drag(Vec2(400, kEmptyY), Vec2(100, kEmptyY), 5);
    step(0.3f);
    // Compared exactly, without a tolerance: a single page must not have been shifted at all, not
    // merely have come back.
    EXPECT_EQ(pageX(p, 0), 0.f);
    tap(centreOf(p->getItem(1, 2)));
    ASSERT_EQ(taps.size(), 1u);
    // The second item of the first page arrives as page 0, position 1.
    EXPECT_EQ(taps[0], std::make_tuple(static_cast<Ref*>(p->getItem(1, 2)), 0, 1));
}

TEST_F(PageViewerTest, ATapIsReportedWithPageAndPositionAndSmallSlidesStillTap)
{
    PageViewer* p = pager(3, 2);
    p->setPage(3);
    stepFrames(1);
    Node* item = p->getItem(3, 2);
    const Vec2 at = centreOf(item);
    touchBegan(at);
    EXPECT_EQ(item->getOpacity(), 127);
    // The travel of 30 is well over the 11 that ends a press below, yet this stays a tap, because
    // the limit is held against each single move and not against their sum.
    for (int i = 1; i <= 6; ++i) touchMoved(at + Vec2(5.f * float(i), 0)); // 30 in steps of 5
    EXPECT_EQ(pageX(p, 2), 0.f) << "the pages stay while an item is pressed";
    touchEnded(at + Vec2(30, 0));
    EXPECT_EQ(item->getOpacity(), 255);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_tuple(static_cast<Ref*>(item), 2, 1));

    // One move of 11 ends the press: no tap, and the pages follow the finger.
    touchBegan(at);
    touchMoved(at + Vec2(-11, 0));
    EXPECT_EQ(item->getOpacity(), 255);
    touchEnded(at + Vec2(-11, 0));
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(PageViewerTest, ACancelledTouchIsNotATap)
{
    PageViewer* p = pager(2, 2);
    Node* item = p->getItem(1, 1);
    touchBegan(centreOf(item));
    EXPECT_EQ(item->getOpacity(), 127);
    touchCancelled(centreOf(item));
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_TRUE(taps.empty());

    // Nor does a cancelled swipe turn the page.
    touchBegan(Vec2(500, kEmptyY));
    // 200 units to the left would turn the page if the touch ended normally; cancelling sends it
    // back to 0 instead.
    touchMoved(Vec2(400, kEmptyY));
    touchMoved(Vec2(300, kEmptyY));
    touchCancelled(Vec2(300, kEmptyY));
    step(0.3f);
    EXPECT_TRUE(pageChanges.empty());
    EXPECT_NEAR(pageX(p, 0), 0.f, 0.01f);
}

TEST_F(PageViewerTest, DotsAreSpacedByTheirPictureAndSetTwiceMakeOneRow)
{
    PageViewer* p = pager(4, 1);
    p->setIndicate("content/point_1.png", "content/point_2.png");
    stepFrames(1);
    int rows = 0;
    // Counts the pager's own children by tag rather than trusting getDots, so dots left behind by
    // the first setIndicate would show up here as 8 instead of 4.
    for (Node* child : p->getChildren()) rows += child->getTag() == PageViewer::kDotTag ? 1 : 0;
    EXPECT_EQ(rows, 4);
    ASSERT_EQ(p->getDots().size(), 4u);
    // Four dots 40 apart, centred on the middle of the 640 wide pager: 320 - 60 = 260 up to 320 +
    // 60 = 380.
    const float centres[] = {260, 300, 340, 380};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p->getDots().at(i)->getPosition(), Vec2(centres[i], 10)) << i;
        EXPECT_EQ(p->getDots().at(i)->getLocalZOrder(), 100);
    }
    // A page added later brings its dot.
    p->addItem(components::flatSprite(60, 60, kRed));
    stepFrames(1);
    EXPECT_EQ(p->getDots().size(), 5u);
}

TEST_F(PageViewerTest, MissingDotPicturesAreLogged)
{
    PageViewer* p = pager(2, 1);
    PageViewer* bare = PageViewer::create(137);
    bare->addItem(components::flatSprite(60, 60, kRed));
    // The two pictures fail differently. Without the plain one no dot is made; without the
    // selected one, as in the second call, the single page still gets its dot.
    bare->setIndicate("content/no_dot.png", "content/point_2.png");
    EXPECT_TRUE(logContains("not found img:content/no_dot.png"));
    EXPECT_TRUE(bare->getDots().empty());
    bare->setIndicate("content/point_1.png", "content/no_selected.png");
    EXPECT_TRUE(logContains("not found img:content/no_selected.png"));
    EXPECT_EQ(bare->getDots().size(), 1u);
    scene->addChild(bare);
    // Draws the pager whose dot has no selected picture next to a complete one. The dot is then
    // read from the complete pager, since the helper needs that picture.
    stepFrames(1);
    EXPECT_EQ(selectedDot(p), 0);
}

TEST_F(PageViewerTest, ScrollingToAPageOverADurationCallsDoneWhenItIsThere)
{
    PageViewer* p = pager(3, 1);
    std::vector<int> done;
    p->scrollToPage(3, 0.f, [&done](int page) { done.push_back(page); });
    // With a duration of 0 the callback has already run when scrollToPage returns, before any
    // frame.
    EXPECT_THAT(done, ElementsAre(3));
    stepFrames(1);
    EXPECT_EQ(pageX(p, 2), 0.f);

    p->scrollToPage(1, 0.5f, [&done](int page) { done.push_back(page); });
    // At 0.4 s of 0.5 the callback must still be waiting; the next 0.15 s carry the scroll past
    // its end.
    step(0.4f);
    EXPECT_THAT(done, ElementsAre(3));
    step(0.15f);
    EXPECT_THAT(done, ElementsAre(3, 1));
    EXPECT_NEAR(pageX(p, 0), 0.f, 0.01f);
    EXPECT_TRUE(pageChanges.empty());

    // Out of range: nothing happens.
    p->scrollToPage(4, 0.5f, [&done](int page) { done.push_back(page); });
    p->scrollToPage(0, 0.f, [&done](int page) { done.push_back(page); });
    p->scrollToPage(2, -1.f, [&done](int page) { done.push_back(page); });
    // Longer than the 0.5 s asked for, so a refused scroll that had started anyway would have
    // reported by now. The negative duration is refused although page 2 exists.
    step(0.6f);
    EXPECT_THAT(done, ElementsAre(3, 1));
}

TEST_F(PageViewerTest, PageNumbersOutOfRangeAreSafe)
{
    PageViewer* empty = PageViewer::create(137);
    empty->setPosition(Vec2(320, 100));
    scene->addChild(empty);
    stepFrames(1);
    tap(Vec2(320, kEmptyY));
    drag(Vec2(400, kEmptyY), Vec2(200, kEmptyY), 3);
    EXPECT_TRUE(taps.empty());
    // The next pager takes the same place, so this one leaves first and cannot share its touches.
    empty->removeFromParent();

    PageViewer* p = pager(2, 1);
    p->addItem(components::flatSprite(60, 60, kRed), 0);
    p->addItem(components::flatSprite(60, 60, kRed), -3);
    // Page numbers 0 and -3 each append a new page instead of being dropped: 2 + 2 = 4.
    EXPECT_EQ(p->getPageCount(), 4);
    p->setPage(0);
    p->setPage(9);
    stepFrames(1);
    // Neither 0 nor 9 is clamped to the nearest page; the pager stays on the first, and the swipe
    // below shows that it still turns from there.
    EXPECT_EQ(p->getCurPageIndex(), 0);
    EXPECT_EQ(selectedDot(p), 0);
    drag(Vec2(400, kEmptyY), Vec2(300, kEmptyY), 5);
    step(0.3f);
    EXPECT_EQ(p->getCurPageIndex(), 1);
}

} // namespace
