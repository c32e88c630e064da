// The tool pager under real touches: a finger on a tool either drags the tool or turns the
// pages, decided at the first move past 10 units; releases turn or settle the pages; dots follow.
#include "ToolTestSupport.h"

#include "component/runtimetool/ToolPageControl.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using namespace tooltest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test builds a pager with makePager, sends it touches or page calls, advances the clock with
// step or stepFrames, and then reads page positions, reported pages and the journal of tool
// phases. A page is judged by its x: the current one rests at 0. The spy effects, the spy logic
// and the manager's callbacks all write to the one journal, so the order of its entries shows
// whether a gesture went to the tool or to the pages. After a release the tests wait 0.3 seconds,
// long enough for a glide to finish, before they check where the pages rest.
constexpr float kWidth = 640.f;
// The pager stands at the bottom of the screen: its rectangle is (0, 0) to (640, 200).
const Vec2 kOnTool(320.f, 60.f); // the only tool of a page stands at x 320 from y 20
// Clear of a lone tool: its 60 by 80 picture covers x 290 to 350 and y 20 to 100.
const Vec2 kOffTool(500.f, 150.f);

// _pageChanges gathers the pages told by the callback that makePager sets. makePager does not
// empty it, so entries carry over between pagers built in one test.
class ToolPageControlTest : public ToolFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it creates _scene and _manager, which the next steps
        // use.
        ToolFixture::SetUp();
        recordCallbacks();
        // Drawn above the content layer, so the pager hears touches before the manager does.
        _ui = Layer::create();
        _scene->addChild(_ui, 10);
    }

    // A pager of `pages` pages with `perPage` tools each, tagged "<page>.<index>".
    ToolPageControl* makePager(int pages, int perPage = 1)
    {
        ToolPageControl* pager = ToolPageControl::create(200.f);
        pager->setMarginBottom(20.f);
        pager->setPageChaneCallback([this](long page) { _pageChanges.push_back(page); });
        pager->setPosition(Vec2(320.f, 100.f));
        _ui->addChild(pager);
        // addTool counts pages from 0, while tags, setPage and getTool count from 1: the tool
        // added to page 0 is tagged "1.1".
        for (int page = 0; page < pages; ++page) {
            for (int i = 0; i < perPage; ++i) {
                Tool* tool = makeTool(std::to_string(page + 1) + "." + std::to_string(i + 1));
                pager->addTool(tool, page);
                _manager->registerTool(tool);
            }
        }
        // One frame passes before the journal is emptied, so the "Default" entries made while the
        // tools were set up do not show in a test's phases.
        stepFrames(1);
        journal().clear();
        return pager;
    }

    // The index counts from 0, so page 3 of setPage is index 2 here.
    float pageX(ToolPageControl* pager, int index) const
    {
        return pager->getPages().at(static_cast<size_t>(index))->getPositionX();
    }

    // Moves the finger by each offset in turn from where it is.
    Vec2 moveBy(Vec2 at, std::initializer_list<Vec2> offsets)
    {
        // One touch move goes out per offset. That matters because the gesture is decided on a
        // single move: {3,4} is 5 long and decides nothing, and a following {5,5} brings the total
        // to {8,9}, about 12, which does.
        for (const Vec2& d : offsets) {
            at = at + d;
            touchMoved(at);
        }
        return at;
    }

    // A dot shows as selected through its child tagged 1001, so the visibility of that child is
    // read, in dot order.
    std::vector<bool> selectedDots(ToolPageControl* pager) const
    {
        std::vector<bool> shown;
        for (Sprite* dot : pager->getDots()) shown.push_back(dot->getChildByTag(1001)->isVisible());
        return shown;
    }

    Layer* _ui = nullptr;
    std::vector<long> _pageChanges;
};

TEST_F(ToolPageControlTest, TheDecidingMoveDragsTheToolOnlyWhenSteeperThanFortyFiveDegrees)
{
    // The steepness is that of the deciding move alone, not of the whole path. In the first case
    // the path is {8,9}, steeper than 45 degrees, yet the tool is not dragged because the last
    // move was {5,5}. At 46 degrees that move is about {5,5.18}.
    const float tan46 = std::tan(46.f * 3.14159265f / 180.f);
    struct Case {
        const char* what;
        Vec2 decidingMove;
        bool dragsTool;
    } cases[] = {
        {"45 degrees", Vec2(5.f, 5.f), false},
        {"46 degrees", Vec2(5.f, 5.f * tan46), true},
        {"straight up", Vec2(0.f, 8.f), true},
        {"flat", Vec2(8.f, 0.f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's tools are still known to the manager, so it is cleared and given its
        // parent again before their pager goes. The callbacks set in SetUp survive this, since
        // later cases still expect "begin" and "move".
        _manager->clear(true);
        _manager->registerManager(_content, 49);
        _ui->removeAllChildren();
        ToolPageControl* pager = makePager(3);
        touchBegan(kOnTool);
        Vec2 at = moveBy(kOnTool, {Vec2(3.f, 4.f), c.decidingMove});
        at = moveBy(at, {Vec2(-30.f, 0.f)});
        if (c.dragsTool) {
            // The deciding move only starts the use; the "touchMove" and "move" pair comes from
            // the later move of 30.
            EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "begin", "Using", "touchMove", "move"));
            EXPECT_EQ(pageX(pager, 0), 0.f) << "the pages stay";
        } else {
            EXPECT_THAT(phases(), ElementsAre("Before", "After")) << "the tool lets go";
            // The swipe is measured from where it was decided: the finger is 38 units left of its
            // start in the first case, but the page has moved only 30.
            EXPECT_EQ(pageX(pager, 0), -30.f) << "the pages follow the finger";
        }
        touchEnded(at);
        // A shift of 30 is under a tenth of the page, 64, so the pages glide back and no page is
        // told.
        step(0.3f);
        EXPECT_EQ(pageX(pager, 0), 0.f);
        EXPECT_THAT(_pageChanges, IsEmpty());
    }
}

TEST_F(ToolPageControlTest, HoldingAToolBeforeSwipingDragsTheTool)
{
    ToolPageControl* pager = makePager(2);
    touchBegan(kOnTool);
    // Holding still for 0.35 seconds starts the use without any move, so "Using" is noted before
    // "begin", the reverse of a drag started by moving.
    step(0.35f);
    Vec2 at = moveBy(kOnTool, {Vec2(-6.f, 0.f), Vec2(-6.f, 0.f), Vec2(-40.f, 0.f)});
    // Using had started: every move, the deciding one included, moves the tool.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "Using", "begin", "touchMove", "move", "touchMove",
                                      "move", "touchMove", "move"));
    EXPECT_EQ(pageX(pager, 0), 0.f);
    touchEnded(at);
    EXPECT_THAT(phases().back(), "end");
}

TEST_F(ToolPageControlTest, RisingThirtyUnitsDuringASwipeHandsTheTouchBackToTheTool)
{
    ToolPageControl* pager = makePager(2);
    touchBegan(kOnTool);
    // Two flat moves of 6 make 12, past the limit of 10, so the second one starts the swipe and
    // the page has not shifted yet.
    Vec2 at = moveBy(kOnTool, {Vec2(-6.f, 0.f), Vec2(-6.f, 0.f)});
    EXPECT_THAT(phases(), ElementsAre("Before", "After"));
    at = moveBy(at, {Vec2(-5.f, 10.f), Vec2(-5.f, 10.f)});
    EXPECT_EQ(pageX(pager, 0), -10.f);
    at = moveBy(at, {Vec2(-5.f, 10.f)}); // 30 up in all: back to the tool, the pages settle
    EXPECT_TRUE(pager->isAutoScrolling());
    journal().clear();
    at = moveBy(at, {Vec2(-5.f, 10.f)});
    // The journal was emptied after the hand-back, so this list holds only what the next move
    // caused. The pages meanwhile glide home under a finger that is still down.
    EXPECT_THAT(phases(), ElementsAre("touchDown", "begin", "Using"));
    step(0.3f);
    EXPECT_EQ(pageX(pager, 0), 0.f);
    touchEnded(at);
    EXPECT_THAT(phases(), ElementsAre("touchDown", "begin", "Using", "touchEnd", "After", "end"));
    EXPECT_THAT(_pageChanges, IsEmpty());
}

TEST_F(ToolPageControlTest, AReleaseATenthOfAPageAwayTurnsThePage)
{
    // The limit is inclusive: a drag of 64 turns the page, one of 63 does not.
    struct Case {
        const char* what;
        int startPage;
        float drag;
        int endPage;
        std::vector<long> callbacks;
    } cases[] = {
        {"a tenth to the left", 1, -kWidth / 10.f, 2, {2}},
        {"less than a tenth", 1, -kWidth / 10.f + 1.f, 1, {}},
        {"a tenth to the right", 2, kWidth / 10.f, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _ui->removeAllChildren();
        ToolPageControl* pager = makePager(3);
        pager->setPage(c.startPage);
        stepFrames(1);
        // The cases share one list, so the page told in the case before must be dropped.
        _pageChanges.clear();
        touchBegan(kOffTool);
        // On an empty spot a single move is enough: it starts the swipe and carries the whole
        // distance by which the release is judged.
        touchMoved(kOffTool + Vec2(c.drag, 0.f));
        touchEnded(kOffTool + Vec2(c.drag, 0.f));
        EXPECT_EQ(_pageChanges, c.callbacks) << "told at once";
        step(0.3f);
        EXPECT_EQ(pager->getCurPageIndex(), c.endPage);
        EXPECT_EQ(pageX(pager, c.endPage - 1), 0.f);
        // The first page must also stand at the resting x that the pager computes for it, which
        // shows that the other pages moved along.
        EXPECT_EQ(pageX(pager, 0), pager->getPositionXByIndex(0));
    }
}

TEST_F(ToolPageControlTest, TheEndPagesGiveHalfAPageAndSettleBackWithoutACallback)
{
    ToolPageControl* pager = makePager(3);
    pager->setPage(3);
    stepFrames(1);
    touchBegan(kOffTool);
    Vec2 at = kOffTool;
    // Five moves of 100 ask for 500 units, and the page stops at 320. Starting from x 500, the
    // finger ends at x 0.
    for (int i = 0; i < 5; ++i) at = moveBy(at, {Vec2(-100.f, 0.f)});
    EXPECT_EQ(pageX(pager, 2), -kWidth / 2.f) << "stopped half a page past the last";
    touchEnded(at);
    step(0.3f);
    EXPECT_EQ(pageX(pager, 2), 0.f);
    EXPECT_EQ(pager->getCurPageIndex(), 3);

    pager->setPage(1);
    stepFrames(1);
    // Starting near the left edge leaves room for 400 units to the right, again more than the 320
    // allowed.
    touchBegan(Vec2(20.f, 150.f));
    at = moveBy(Vec2(20.f, 150.f), {Vec2(200.f, 0.f), Vec2(200.f, 0.f)});
    EXPECT_EQ(pageX(pager, 0), kWidth / 2.f) << "stopped half a page before the first";
    touchEnded(at);
    step(0.3f);
    EXPECT_EQ(pageX(pager, 0), 0.f);
    // The list is empty although setPage ran twice, so setPage does not report its page either.
    EXPECT_THAT(_pageChanges, IsEmpty());
}

TEST_F(ToolPageControlTest, ASinglePageHasOneDotAndDoesNotSwipe)
{
    ToolPageControl* pager = makePager(1);
    pager->setIndicate("tools/dot.png", "tools/dot_on.png");
    stepFrames(1);
    EXPECT_EQ(pager->getDots().size(), 1u);
    EXPECT_FALSE(pager->isPagingEnabled());

    touchBegan(kOffTool);
    touchMoved(kOffTool + Vec2(-200.f, 0.f));
    EXPECT_EQ(pageX(pager, 0), 0.f);
    touchEnded(kOffTool + Vec2(-200.f, 0.f));

    touchBegan(kOnTool);
    // Flat moves adding up to 16 would start a swipe on a pager with more pages.
    Vec2 at = moveBy(kOnTool, {Vec2(-8.f, 0.f), Vec2(-8.f, 0.f)});
    EXPECT_THAT(phases(), ElementsAre("Before", "touchDown", "begin", "Using")) << "every gesture is the tool's";
    touchEnded(at);
}

TEST_F(ToolPageControlTest, DotsAreOneSetCentredWithTheCurrentPageSelected)
{
    ToolPageControl* pager = makePager(3);
    pager->setIndicate("tools/dot.png", "tools/dot_on.png");
    pager->setIndicate("tools/dot.png", "tools/dot_on.png");
    pager->setPage(2);
    stepFrames(1);
    ASSERT_EQ(pager->getDots().size(), 3u);
    int dotChildren = 0;
    // Dots are the pager's children at z order 100. Counting children rather than getDots also
    // finds dots of an older set left in the tree.
    for (Node* child : pager->getChildren()) dotChildren += child->getLocalZOrder() == 100 ? 1 : 0;
    EXPECT_EQ(dotChildren, 3) << "the second call replaced the first set";
    // 12 units wide, 20 apart, centred on 640: 288, 320, 352; y half the dot's height.
    const float xs[] = {288.f, 320.f, 352.f};
    // Neighbouring centres are 12 + 20 = 32 apart, and half the dot's height of 10 gives the 5.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pager->getDots().at(i)->getPosition(), Vec2(xs[i], 5.f)) << i;
    }
    EXPECT_THAT(selectedDots(pager), ElementsAre(false, true, false));

    pager->scrollToPage(3, false);
    step(0.3f);
    EXPECT_THAT(selectedDots(pager), ElementsAre(false, false, true));

    // The log is emptied first so that the count covers this call alone.
    clearLog();
    pager->setIndicate("tools/no_dot.png", "tools/dot_on.png");
    EXPECT_EQ(logCount("not found img:tools/no_dot.png"), 1);
    EXPECT_EQ(pager->getDots().size(), 3u) << "a missing picture changes nothing";
}

TEST_F(ToolPageControlTest, ToolsAreSpreadEvenlyOnTheirPage)
{
    ToolPageControl* pager = makePager(1, 3);
    for (int i = 1; i <= 3; ++i) {
        Tool* tool = pager->getTool(1, i);
        ASSERT_NE(tool, nullptr);
        // The page is cut into three equal parts with a tool in the middle of each: x is about
        // 106.7, 320 and 533.3.
        EXPECT_FLOAT_EQ(tool->getPositionX(), (2.f * static_cast<float>(i) - 1.f) * kWidth / 6.f);
        EXPECT_EQ(tool->getPositionY(), 20.f);
        EXPECT_EQ(tool->getAnchorPoint(), Vec2(0.5f, 0.f));
    }
    EXPECT_EQ(pager->getTool(1, "1.2"), pager->getTool(1, 2));
    // Tools are counted from 1 within a page, and an index past the last gives null.
    EXPECT_EQ(pager->getTool(1, 4), nullptr);
}

TEST_F(ToolPageControlTest, ScrollToPageTimesAndCallbacks)
{
    ToolPageControl* pager = makePager(3);
    // In the form with a flag, true reports the page through the page callback before the glide
    // has run, and false reports nothing.
    pager->scrollToPage(1, true);
    EXPECT_THAT(_pageChanges, ElementsAre(1)) << "told at once";
    stepFrames(1);
    EXPECT_FALSE(pager->isAutoScrolling()) << "a glide of no distance ends at once";

    pager->scrollToPage(2, false);
    // The glide is still under way after 0.1 seconds and has ended by 0.25.
    step(0.1f);
    EXPECT_GT(pageX(pager, 1), 0.f);
    step(0.15f);
    EXPECT_EQ(pageX(pager, 1), 0.f);
    EXPECT_FALSE(pager->isAutoScrolling());

    std::vector<long> told;
    auto tell = [&](long page) { told.push_back(page); };
    // A negative time and a page past the last are both refused, and the given function is not
    // called.
    pager->scrollToPage(3, -1.f, tell);
    pager->scrollToPage(4, 0.f, tell);
    EXPECT_THAT(told, IsEmpty());
    pager->scrollToPage(1, 0.f, tell);
    EXPECT_THAT(told, ElementsAre(1));
    stepFrames(1);
    EXPECT_EQ(pageX(pager, 0), 0.f);
    // With a time above zero the function is called on arrival: not yet at 0.4 seconds, but by
    // 0.55. A time of 0 calls it at once.
    pager->scrollToPage(3, 0.5f, tell);
    step(0.4f);
    EXPECT_THAT(told, ElementsAre(1));
    step(0.15f);
    EXPECT_THAT(told, ElementsAre(1, 3));
    EXPECT_EQ(pageX(pager, 2), 0.f);
    // Only the first call, with its flag true, reached the page callback; the forms with a
    // function tell that function alone.
    EXPECT_THAT(_pageChanges, ElementsAre(1));
}

TEST_F(ToolPageControlTest, ATapOnAnEmptySpotLeavesNoScrollState)
{
    makePager(2);
    // A touch on an empty spot may become a swipe, so the scroll state has to be gone again after
    // the release.
    tap(kOffTool);
    EXPECT_FALSE(_manager->isToolInScroll());

    // So a tool refused through the manager's own path is refused, not left half in use.
    ToolNames latching;
    latching.usingEffect = "SpyLatch";
    // At y 600 the tool stands above the pager's 200 units, so its touches reach the manager
    // directly. SpyLatch makes it active during the hold, and it stays active after the release.
    Tool* active = placeTool("active", Vec2(320.f, 600.f), latching);
    touchBegan(Vec2(320.f, 600.f));
    step(0.35f);
    touchEnded(Vec2(320.f, 600.f));
    ASSERT_TRUE(_manager->isActive(active));
    tap(kOffTool);
    journal().clear();
    // The permission is withdrawn only after the tool is active and the journal is empty, so the
    // phases show the refusal alone.
    _allowTools = false;
    touchBegan(Vec2(320.f, 800.f));
    EXPECT_THAT(phases(), ElementsAre("notUse", "After"));
    touchEnded(Vec2(320.f, 800.f));
}

TEST_F(ToolPageControlTest, ACancelledTouchOnAToolIsNoTap)
{
    makePager(2);
    touchBegan(kOnTool);
    touchCancelled(kOnTool);
    // A cancel runs the same closing phases as a release, but no "Click", "touchClick" or "click"
    // appears.
    EXPECT_THAT(phases(), ElementsAre("Before", "touchEnd", "After", "end"));
    EXPECT_FALSE(_manager->isToolInScroll());
}

TEST_F(ToolPageControlTest, ALockedOrHiddenPagerTakesNoTouch)
{
    ToolPageControl* pager = makePager(2);
    pager->setTouchLock(true);
    touchBegan(kOffTool);
    // A move of 100 is past the 64 that turns a page, so an unmoved page shows that the touch was
    // not taken.
    touchMoved(kOffTool + Vec2(-100.f, 0.f));
    touchEnded(kOffTool + Vec2(-100.f, 0.f));
    EXPECT_EQ(pageX(pager, 0), 0.f);
    pager->setTouchLock(false);
    // The lock is lifted first so that only visibility counts here. The layer is hidden, not the
    // pager itself, so a hidden parent must be enough.
    _ui->setVisible(false);
    touchBegan(kOffTool);
    touchMoved(kOffTool + Vec2(-100.f, 0.f));
    touchEnded(kOffTool + Vec2(-100.f, 0.f));
    EXPECT_EQ(pageX(pager, 0), 0.f);
}

} // namespace
