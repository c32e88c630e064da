// Small base helpers: points written as text and the notification centre.
#include "engine/base/NotificationCenter.h"
#include "engine/base/PointFromString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::PointFromString;
using engine::Ref;
using engine::Vec2;

TEST(PointFromString, ReadsBracedPairsAndGivesZeroForAnythingElse)
{
    struct Case {
        const char* text;
        Vec2 point;
    };
    // Spaces around the braces and numbers and exponent notation are accepted. A missing brace, a
    // wrong count of numbers, trailing text, inf and nan all give zero, so a caller can't tell bad
    // text from a written {0,0}.
    const Case cases[] = {
        {"{3,4}", {3, 4}},
        {"{ -1.5 , 2e1 }", {-1.5f, 20}},
        {"  {0.25,-7}  ", {0.25f, -7}},
        {"{3,4", {0, 0}},
        {"3,4", {0, 0}},
        {"{3}", {0, 0}},
        {"{3,4,5}", {0, 0}},
        {"{a,b}", {0, 0}},
        {"{3,}", {0, 0}},
        {"{,4}", {0, 0}},
        {"{3,4}x", {0, 0}},
        {"{inf,1}", {0, 0}},
        {"{nan,1}", {0, 0}},
        {"", {0, 0}},
        {"{}", {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 p = PointFromString(c.text);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(p.y, c.point.y) << '"' << c.text << '"';
    }
}

// A bare Ref, since the centre identifies an observer by its address and calls the function
// registered with it.
class Observer : public Ref {
public:
    Observer() = default;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Drops every registration with the centre. The callbacks hold references to locals of the
    // test body, which no longer exist by now.
    void TearDown() override { NotificationCenter::destroyInstance(); }
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    // Members of the fixture, so they are still alive when TearDown destroys the centre that was
    // given their addresses.
    Observer a, b;
};

TEST_F(NotificationCenterTest, AddedObserversHearTheirNameUntilRemoved)
{
    std::vector<std::string> heard;
    center()->addObserver(&a, "event_come_to_background", [&](Ref*) { heard.push_back("a bg"); });
    center()->addObserver(&a, "event_come_to_foreground", [&](Ref*) { heard.push_back("a fg"); });
    // Tells from the argument whether the sender given to postNotification reached the callback.
    center()->addObserver(&b, "event_come_to_background", [&](Ref* o) {
        heard.push_back(o == &a ? "b bg from a" : "b bg");
    });
    center()->postNotification("event_come_to_background", &a);
    EXPECT_EQ(heard, (std::vector<std::string>{"a bg", "b bg from a"}));

    heard.clear();
    // Removal is by observer and name together: a keeps its foreground registration, and b still
    // hears the background event.
    center()->removeObserver(&a, "event_come_to_background");
    EXPECT_FALSE(center()->hasObserver(&a, "event_come_to_background"));
    EXPECT_TRUE(center()->hasObserver(&a, "event_come_to_foreground"));
    // Posted without a sender this time, so b reports the plain text.
    center()->postNotification("event_come_to_background");
    center()->postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"b bg", "a fg"}));

    // Removing what is not there does nothing; removing all counts.
    center()->removeObserver(&a, "never_added");
    // Only the foreground registration is left, hence 1, and then 0 once nothing remains.
    EXPECT_EQ(center()->removeAllObservers(&a), 1);
    EXPECT_EQ(center()->removeAllObservers(&a), 0);
}

TEST_F(NotificationCenterTest, ReAddingReplacesAndRemovalInsideACallbackHolds)
{
    int first = 0, second = 0, bCalls = 0;
    center()->addObserver(&a, "n", [&](Ref*) { ++first; });
    // Same observer and same name, so this replaces the callback above, and first stays at 0.
    center()->addObserver(&a, "n", [&](Ref*) {
        ++second;
        center()->removeObserver(&b, "n"); // b comes later in this very post
    });
    center()->addObserver(&b, "n", [&](Ref*) { ++bCalls; });
    center()->postNotification("n");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The removal takes effect within the running post: b was registered when it began but is not
    // called.
    EXPECT_EQ(bCalls, 0);
    center()->postNotification("n");
    EXPECT_EQ(second, 2);
}

} // namespace
