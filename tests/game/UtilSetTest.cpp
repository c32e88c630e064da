// The utility singleton as the screens use it: the screen lock, delayed calls, captures, random
// numbers, dates and the list cells of the tool tables.
#include "util/StringHelper.h"
#include "util/UtilSet.h"

#include "support/TestApp.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <set>

using namespace engine;

namespace {

// Gives the tests a running scene and a counter for touches that get through to it. The counter is
// a member because the touch listener captures the fixture and writes to it for as long as the
// target lives.
class UtilSetTest : public SceneFixture {
protected:
    // A full-screen target that counts the touches it receives below any lock.
    int* addTouchCounter()
    {
        auto* target = LayerColor::create(Color4B(0, 0, 0, 255));
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; the count goes up once per tap, since only the began
        // event is counted.
        listener->onTouchBegan = [this](Touch*, Event*) { ++touches; return true; };
        target->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
        scene->addChild(target, 1);
        stepFrames(1);
        return &touches;
    }

    // Looks at the scene's direct children only, so it relies on locks being added straight to the
    // running scene.
    int lockLayers() const
    {
        int n = 0;
        for (Node* child : scene->getChildren()) n += child->getTag() == UtilSet::kLockTag ? 1 : 0;
        return n;
    }

    int touches = 0;
};

} // namespace

TEST_F(UtilSetTest, LocksStackAndBlockTouchesUntilTheLastUnlock)
{
    addTouchCounter();
    UtilSet* util = UtilSet::getInstance();
    util->lockScreen();
    // The second lock adds a layer of its own instead of being merged with the first, so two
    // unlocks are needed before touches pass.
    util->lockScreen();
    stepFrames(1);
    EXPECT_EQ(lockLayers(), 2);

    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 0);
    util->unlockScreen();
    stepFrames(1);
    EXPECT_EQ(lockLayers(), 1);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 0);
    util->unlockScreen();
    stepFrames(1);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 1);

    // An unlock too many must do nothing, so callers need not keep an exact count.
    util->unlockScreen(); // nothing left to remove
    EXPECT_EQ(lockLayers(), 0);
}

TEST_F(UtilSetTest, DelayedCallFiresOnceAtItsTime)
{
    int calls = 0;
    double firedAt = -1;
    const double start = Clock::now();
    const std::string key = UtilSet::getInstance()->delayInvoked(0.5f, [&](float) {
        ++calls;
        firedAt = Clock::now() - start;
    });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(key.rfind("di_key", 0), 0u);
    // The steps bracket the 0.5 s delay: nothing at 0.4 s, one call by 0.6 s, and still one at 1.6
    // s, which shows that the call does not repeat.
    step(0.4f);
    EXPECT_EQ(calls, 0);
    step(0.2f);
    EXPECT_EQ(calls, 1);
    // The call runs on a frame, not at the exact instant, hence the tolerance.
    EXPECT_NEAR(firedAt, 0.5, 0.05);
    step(1.f);
    EXPECT_EQ(calls, 1);
}

// The delay must not be the key: if equal delays shared one, the second call could replace the
// first, or cancelling one could stop both.
TEST_F(UtilSetTest, TwoDelayedCallsWithTheSameDelayBothRunUnderTheirOwnKeys)
{
    int a = 0, b = 0;
    const std::string k1 = UtilSet::getInstance()->delayInvoked(0.2f, [&](float) { ++a; });
    const std::string k2 = UtilSet::getInstance()->delayInvoked(0.2f, [&](float) { ++b; });
    EXPECT_NE(k1, k2);
    step(0.3f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(UtilSetTest, DelayedCallDoesNotRunAfterItsOwnerIsGone)
{
    int calls = 0;
    auto* screen = Node::create();
    scene->addChild(screen);
    // The third argument ties the call to a node. Removing that node at 0.1 s must drop the call
    // due at 0.3 s, which a callback using the node's members depends on.
    UtilSet::getInstance()->delayInvoked(0.3f, [&](float) { ++calls; }, screen);
    step(0.1f);
    screen->removeFromParent();
    step(0.5f);
    EXPECT_EQ(calls, 0);

    // An owner that stays sees its call.
    auto* stays = Node::create();
    scene->addChild(stays);
    UtilSet::getInstance()->delayInvoked(0.3f, [&](float) { ++calls; }, stays);
    step(0.4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilSetTest, CancelledDelayedCallNeverRuns)
{
    int calls = 0;
    const std::string key = UtilSet::getInstance()->delayInvoked(0.2f, [&](float) { ++calls; });
    // The key returned by delayInvoked is the only handle for cancelling, so a caller that may
    // need to cancel has to keep it.
    UtilSet::getInstance()->cancelDelayInvoked(key);
    step(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(UtilSetTest, CapturedNodesPixelsMatchTheNodesAndTheNodesStayWhereTheyWere)
{
    // A half red, half blue panel covering the visible area.
    const Size visible = Director::getInstance()->getVisibleSize();
    auto* panel = LayerColor::create(Color4B(255, 0, 0, 255), visible.width, visible.height);
    auto* right = LayerColor::create(Color4B(0, 0, 255, 255), visible.width / 2, visible.height);
    right->setPosition(Vec2(visible.width / 2, 0));
    panel->addChild(right);
    // An odd offset is used so that a capture which moves the panel to the origin and forgets to
    // put it back is noticed.
    panel->setPosition(Vec2(3, 4));
    scene->addChild(panel);
    stepFrames(1);

    // The target is half the visible size, so the panel has to be scaled down to fit. If it were
    // cropped instead, only its red left half would be seen.
    RenderTexture* rt = UtilSet::getInstance()->captureScreen({panel}, Size(visible.width / 2, visible.height / 2));
    ASSERT_NE(rt, nullptr);
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    const int w = image->getWidth(), h = image->getHeight();
    EXPECT_EQ(w, static_cast<int>(visible.width / 2));
    // Pixels lie row after row with four bytes each, so pixel (x, y) starts at byte (y * w + x) *
    // 4.
    auto px = [&](int x, int y) {
        const unsigned char* p = image->getData() + (static_cast<size_t>(y) * w + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // One point in the middle of each half, away from the colour edge: with w = 320 they are x =
    // 80 and x = 240. The loose limits below leave room for blending.
    const Color4B left = px(w / 4, h / 2), rightPx = px(3 * w / 4, h / 2);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 50);
    EXPECT_GT(rightPx.b, 200);
    EXPECT_LT(rightPx.r, 50);
    EXPECT_EQ(left.a, 255);

    // Position, scale and the anchor setting are what a capture may change for its own drawing,
    // and all three must be as before.
    EXPECT_EQ(panel->getPosition(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.f);
    EXPECT_TRUE(panel->isIgnoreAnchorPointForPosition());
}

// A new node has neither size nor children, so there is nothing to draw; the caller gets null and
// a log line and has to check for it.
TEST_F(UtilSetTest, CaptureNodeOfAnEmptyNodeIsRefused)
{
    auto* empty = Node::create();
    EXPECT_EQ(UtilSet::getInstance()->captureNode(empty, Size(10, 10), Vec2()), nullptr);
    EXPECT_TRUE(logContains("captureNode"));
}

TEST_F(UtilSetTest, RandomStaysInItsRangeAndEmptyRangesGiveMin)
{
    UtilSet* util = UtilSet::getInstance();
    // The set proves that both ends are included: -2 to 2 has five values, and 500 even draws
    // would practically never miss one.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int r = util->random(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(util->random(3, 3), 3);
    // A minimum above the maximum gives back the minimum and logs an error, whereas the equal
    // range before it is valid.
    EXPECT_EQ(util->random(5, 4), 5);
    EXPECT_TRUE(logContains("最小值大于最大值错误"));

    for (int i = 0; i < 200; ++i) {
        const float f = util->randomF(0.f, 1.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        // With 1 as the last argument the results fall on tenths, so ten times the value must be
        // whole, apart from float rounding.
        ASSERT_NEAR(f * 10.f, std::round(f * 10.f), 1e-4);
    }
    EXPECT_FLOAT_EQ(util->randomF(2.f, 1.f, 1.f), 2.f);
    // Chances of 0 and 1 are certain outcomes, so a single try is enough for each.
    EXPECT_FALSE(util->percentToDo(0.f));
    EXPECT_TRUE(util->percentToDo(1.f));
}

TEST(UtilSetDates, DatesFromMilliseconds)
{
    // The zone is in hours and is added to the time: 0 ms in zone 8 reads as 08:00 on 1 January
    // 1970.
    struct Case {
        long long ms;
        int zone;
        UtilSet::kDate want;
    };
    const Case cases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0, 0}},
        {86400000LL, 0, {1970, 1, 2, 0, 0, 0, 0}},
        {1709208000000LL, 0, {2024, 2, 29, 12, 0, 0, 0}},   // 29 February 2024, noon
        {1709294400000LL, 0, {2024, 3, 1, 12, 0, 0, 0}},
        {2147483648000LL, 0, {2038, 1, 19, 3, 14, 8, 0}},    // one second past the 32-bit end
        {4102444800000LL, 0, {2100, 1, 1, 0, 0, 0, 0}},
        {4107542400000LL, 0, {2100, 3, 1, 0, 0, 0, 0}},      // 2100 is not a leap year
    };
    for (const auto& c : cases) {
        const UtilSet::kDate d = UtilSet::convertToDate(c.ms, c.zone);
        // Comparing formatted text covers the six calendar fields and prints readable dates on
        // failure. The millis field is left out because the expected dates hold 0 there.
        EXPECT_EQ(UtilSet::convertToDateFormat(d, "%04d-%02d-%02d %02d:%02d:%02d"),
                  UtilSet::convertToDateFormat(c.want, "%04d-%02d-%02d %02d:%02d:%02d"))
            << c.ms;
        // The millis field carries the whole input value, not just the milliseconds within the
        // second.
        EXPECT_EQ(d.millis, c.ms);
    }
}

TEST(UtilSetDates, DayNumbersCountTheDaysBetweenDates)
{
    UtilSet::kDate a{2024, 3, 1, 0, 0, 0, 0}, b{2024, 2, 28, 0, 0, 0, 0};
    // From 28 February to 1 March is two days in 2024, because of the 29th, and one day in 2023.
    EXPECT_EQ(UtilSet::absDay(a) - UtilSet::absDay(b), 2);
    UtilSet::kDate c{2023, 3, 1, 0, 0, 0, 0}, d{2023, 2, 28, 0, 0, 0, 0};
    EXPECT_EQ(UtilSet::absDay(c) - UtilSet::absDay(d), 1);
    UtilSet::kDate first{1, 1, 1, 0, 0, 0, 0};
    // Day numbers start at 0 on 1 January of year 1; only differences between them matter to the
    // checks above.
    EXPECT_EQ(UtilSet::absDay(first), 0);
    // The value does not fit in 32 bits, so the trip to text and back would damage it if either
    // step narrowed it.
    EXPECT_EQ(UtilSet::stoa<long long>(UtilSet::atos<long long>(4102444800000LL)), 4102444800000LL);
}

TEST(UtilSetDates, ClockFollowsTheEngineClock)
{
    const int64_t before = UtilSet::currentTimeMillis();
    // Moving the engine clock by 2 s must move the millisecond time by 2000, so code that reads
    // this time can be tested without waiting.
    Clock::advance(2.0);
    EXPECT_NEAR(static_cast<double>(UtilSet::currentTimeMillis() - before), 2000.0, 50.0);
    EXPECT_EQ(UtilSet::currentTimeMillisString().size(), std::to_string(UtilSet::currentTimeMillis()).size());
}

TEST(UtilSetStrings, SplitKeepsEmptyPiecesAndEndsOnAnEmptySeparator)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(UtilSet::split("a,b,", ","), (V{"a", "b", ""}));
    // Empty text gives one empty piece and not an empty list, so the result has one more piece
    // than there are separators.
    EXPECT_EQ(UtilSet::split("", ","), (V{""}));
    EXPECT_EQ(UtilSet::split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(UtilSet::split("a::b", "::"), (V{"a", "b"}));
    // An empty separator matches everywhere without moving forward, so it has to be handled apart;
    // the text comes back as one piece.
    EXPECT_EQ(UtilSet::split("abc", ""), (V{"abc"}));

    V out;
    StringHelper::split("x;y;", ";", out);
    EXPECT_EQ(out, (V{"x", "y", ""}));
    out.clear();
    StringHelper::split("xy", "", out);
    EXPECT_EQ(out, (V{"xy"}));
}

// Only what lies between the braces is split: text outside is ignored and spaces inside are kept.
// Missing, empty, nested or reversed braces are refused, and the list then stays empty.
TEST(UtilSetStrings, BracedCells)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* cell;
        bool ok;
        V items;
    };
    const Case cases[] = {
        {"{1,2}", true, {"1", "2"}},
        {"{12.5,300}", true, {"12.5", "300"}},
        {"{a}", true, {"a"}},
        {"x{ a, b}y", true, {" a", " b"}},
        {"1,2", false, {}},
        {"{}", false, {}},
        {"{{1}}", false, {}},
        {"}{", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps items of an earlier cell from hiding a failure.
        V out;
        EXPECT_EQ(StringHelper::splitWithForm(c.cell, out), c.ok) << c.cell;
        EXPECT_EQ(out, c.items) << c.cell;
    }
}

TEST_F(UtilSetTest, WidgetLookupsReturnWidgetsOnlyAndWireTheirCallbacks)
{
    auto* root = Node::create();
    auto* plain = Node::create();
    plain->setName("plain");
    root->addChild(plain);
    auto* holder = Node::create();
    root->addChild(holder);
    auto* button = ui::Button::create();
    button->setName("btn");
    holder->addChild(button);

    UtilSet* util = UtilSet::getInstance();
    // The name matches, but the node is no widget, so null is returned even though Node* was asked
    // for.
    EXPECT_EQ(util->findViewByName<Node*>(root, "plain"), nullptr); // not a widget
    // The button sits under an unnamed plain node, so the search must go down through nodes that
    // are not widgets themselves.
    EXPECT_EQ(util->findViewByName<ui::Button*>(root, "btn"), button);
    // A widget with the right name but the wrong type also gives null, so callers must check the
    // result before using it.
    EXPECT_EQ(util->findViewByName<ui::Text*>(root, "btn"), nullptr);
    EXPECT_EQ(util->findViewByName(nullptr, "btn"), nullptr);
    EXPECT_TRUE(UtilSet::isAncestorsVisible(nullptr));

    // Buttons under plain nodes are reached; a wired button is not searched further.
    int wired = 0;
    util->setButtonsEvent(root, [&wired](Ref*, TouchEventType) { ++wired; });
    // The button is made without pictures, so it is given a size for the tap to hit. Its parents
    // stay at the origin, which makes (320, 480) its place on the screen too.
    button->setContentSize(Size(100, 100));
    button->setPosition(Vec2(320, 480));
    scene->addChild(root);
    stepFrames(1);
    tap(Vec2(320, 480));
    EXPECT_GE(wired, 2); // began and ended at least
}
