/*
 * Checks the easing actions against values calculated from their curves. A probe action takes the
 * place of a real one inside each easing and stores the progress it is handed, so the curve can be
 * read without a node's properties in between. A table lists the easings with their points, and
 * two parameterised tests run through it, one for the curve and one for clones and reverses. The
 * last tests put easings round a move and a sequence and step the director, to show the effect on
 * real actions.
 */
#include "ActionTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

// Records the progress its easing hands it.
class ProgressProbe : public ActionInterval {
public:
    // The probe writes through the caller's pointer on each update, so that float must outlive the
    // probe and its copies.
    static ProgressProbe* create(float* seen)
    {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(1.f);
        probe->_seen = seen;
        probe->autorelease();
        return probe;
    }
    ProgressProbe* clone() const override { return create(_seen); }
    // Progress is simply recorded, so a reversed probe is the same as a copy; both write to the
    // same float.
    ProgressProbe* reverse() const override { return create(_seen); }
    void update(float t) override { *_seen = t; }

private:
    float* _seen = nullptr;
};

// One easing with its points. The factory wraps the action it is given, so each test can supply
// its own probe.
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    // (t, expected eased value), the expected values worked out from the published curves.
    std::vector<std::pair<float, float>> points;
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// Two rows worked out: back-in at 0.5 is 0.25·(2.70158·0.5 - 1.70158) = -0.0876975, and bounce-out
// at 0.5 falls in the second piece, 7.5625·(0.5 - 1.5/2.75)² + 0.75 = 0.765625. Bounce-in mirrors
// that to 1 - 0.765625 = 0.234375. Every row must give exactly 0 at the start and 1 at the end.
// The exponential formula alone would give 2^-10, about 0.00098, at t = 0, which is outside the
// tolerance, so the ends need their own handling. EaseOut with rate 2 gives 0.7071 at 0.5, whereas
// EaseQuadraticOut gives 0.75: they are different curves.
const EaseCase kEaseCases[] = {
    // t^rate, t^(1/rate); InOut: 0.5(2t)^rate, then 1 - 0.5(2-2t)^rate.
    {"EaseInRate2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, {{0, 0}, {0.5f, 0.25f}, {1, 1}}},
    {"EaseInRate3", [](ActionInterval* a) { return EaseIn::create(a, 3.f); }, {{0, 0}, {0.5f, 0.125f}, {1, 1}}},
    {"EaseOutRate2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); },
     {{0, 0}, {0.5f, 0.70710678f}, {1, 1}}},
    {"EaseInOutRate2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); },
     {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}}},
    // 1 - cos(t·π/2), sin(t·π/2), -0.5(cos(π·t) - 1).
    {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, {{0, 0}, {0.5f, 0.29289322f}, {1, 1}}},
    {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
     {{0, 0}, {0.5f, 0.70710678f}, {1, 1}}},
    {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
     {{0, 0}, {0.25f, 0.14644661f}, {0.5f, 0.5f}, {1, 1}}},
    // s = 1.70158: t²((s+1)t - s); (t-1)²((s+1)(t-1) + s) + 1; InOut with s·1.525.
    {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, {{0, 0}, {0.5f, -0.0876975f}, {1, 1}}},
    {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
     {{0, 0}, {0.5f, 1.0876975f}, {1, 1}}},
    {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); },
     {{0, 0}, {0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}, {1, 1}}},
    // Period 0.3, s = p/4: -2^(10(t-1))·sin((t-1-s)·2π/p); 2^(-10t)·sin((t-s)·2π/p) + 1.
    {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); },
     {{0, 0}, {0.5f, -0.015625f}, {1, 1}}},
    {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
     {{0, 0}, {0.5f, 1.015625f}, {1, 1}}},
    {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
     {{0, 0}, {0.25f, -0.0078125f}, {0.5f, 0.5f}, {0.75f, 1.0078125f}, {1, 1}}},
    // Out: 7.5625t² pieces at 1/2.75, 2/2.75, 2.5/2.75 (+0.75, +0.9375, +0.984375).
    {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); },
     {{0, 0}, {0.2f, 0.3025f}, {0.5f, 0.765625f}, {1, 1}}},
    {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); },
     {{0, 0}, {0.5f, 0.234375f}, {1, 1}}},
    {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); },
     {{0, 0}, {0.25f, 0.1171875f}, {0.5f, 0.5f}, {1, 1}}},
    // 2^(10(t-1)); 1 - 2^(-10t); halves of both.
    {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
     {{0, 0}, {0.5f, 0.03125f}, {1, 1}}},
    {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
     {{0, 0}, {0.5f, 0.96875f}, {1, 1}}},
    {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
     {{0, 0}, {0.25f, 0.015625f}, {0.5f, 0.5f}, {1, 1}}},
    {"EaseQuadraticIn", [](ActionInterval* a) { return EaseQuadraticIn::create(a); },
     {{0, 0}, {0.5f, 0.25f}, {1, 1}}},
    {"EaseQuadraticOut", [](ActionInterval* a) { return EaseQuadraticOut::create(a); },
     {{0, 0}, {0.5f, 0.75f}, {1, 1}}},
    {"EaseQuadraticInOut", [](ActionInterval* a) { return EaseQuadraticInOut::create(a); },
     {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}}},
    {"EaseCubicIn", [](ActionInterval* a) { return EaseCubicIn::create(a); }, {{0, 0}, {0.5f, 0.125f}, {1, 1}}},
    {"EaseCubicOut", [](ActionInterval* a) { return EaseCubicOut::create(a); }, {{0, 0}, {0.5f, 0.875f}, {1, 1}}},
    {"EaseCubicInOut", [](ActionInterval* a) { return EaseCubicInOut::create(a); },
     {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {1, 1}}},
};

class EaseCurves : public StageTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurves, MatchTheStandardFormula)
{
    const EaseCase& c = GetParam();
    // Far from any value in the table, so an easing that never updates its inner action fails at
    // the first point.
    float seen = -99.f;
    ActionEase* ease = c.make(ProgressProbe::create(&seen));
    ASSERT_NE(ease, nullptr);
    // The easing is started and updated by hand, with no director step in between, so the pool
    // does not drain while these raw pointers are in use.
    ease->startWithTarget(addNode());
    for (const auto& [t, expected] : c.points) {
        ease->update(t);
        EXPECT_NEAR(seen, expected, 1e-5f) << "at t = " << t;
    }
}

// Neither copy is run. Each must exist and still carry the one second that the probe was given.
TEST_P(EaseCurves, CloneAndReverseKeepTheDuration)
{
    float seen = 0.f;
    ActionEase* ease = GetParam().make(ProgressProbe::create(&seen));
    ActionEase* copy = ease->clone();
    ActionEase* back = ease->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
    EXPECT_FLOAT_EQ(back->getDuration(), 1.f);
}

// The row names end up in the test names, so a new row needs a name of its own without spaces or
// signs.
INSTANTIATE_TEST_SUITE_P(Table, EaseCurves, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

using EasedActions = StageTest;

// The back-out curve goes above 1 on its way, for example 1.0877 at half time, which puts the node
// near x = 108.8. The easing must pass that on without clamping it, and still finish on exactly
// 100.
TEST_F(EasedActions, EasedMoveOvershootsAndEndsOnItsTarget)
{
    Node* node = addNode();
    node->runAction(EaseBackOut::create(MoveTo::create(1.f, Vec2(100, 0))));
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        stepFrames(1);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 100.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The callback sits at the middle of a sequence of one second. After 42 frames the eased time is
// 0.7² = 0.49, just short of it; after 43 it is about 0.514, so the call comes on that frame and
// only once.
TEST_F(EasedActions, EaseOfASequenceBendsItsTime)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseIn::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f),
                         nullptr),
        2.f));
    // With t² the halfway point of the sequence comes at t = 0.7071 s.
    stepFrames(42);
    EXPECT_EQ(calls, 0);
    stepFrames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
