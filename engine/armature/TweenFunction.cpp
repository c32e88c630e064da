// The easing curves of key frames, as the usual closed forms.
#include "engine/armature/TweenFunction.h"

#include "engine/action/EaseCurves.h"
#include "engine/base/MathConstants.h"

#include <cmath>

namespace engine {

namespace {

// In, out and in-out from an "in" curve.
template <typename In>
float family(int variant, float t, In in)
{
    // An out curve is the in curve turned about its middle: quad out at 0.25 is 1 - 0.75 * 0.75 =
    // 0.4375. In-out joins two half-size copies at 0.5, so quad gives 0.125 at 0.25 and 0.875 at
    // 0.75.
    switch (variant) {
    case 0: return in(t);
    case 1: return 1.f - in(1.f - t);
    default: return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f;
    }
}

} // namespace

float TweenFunction::ease(int type, float t)
{
    // The ends are returned exactly, so rounding in a curve can't leave a tween just short of its
    // key.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (type < 1 || type > 30) return t;
    // Type 9 gives variant 2 and family 8 / 3 = 2, which is cubic in-out.
    int variant = (type - 1) % 3;
    switch ((type - 1) / 3) {
    case 0: return family(variant, t, [](float x) { return 1.f - std::cos(x * kPi / 2.f); });
    case 1: return family(variant, t, [](float x) { return x * x; });
    case 2: return family(variant, t, [](float x) { return x * x * x; });
    case 3: return family(variant, t, [](float x) { return x * x * x * x; });
    case 4: return family(variant, t, [](float x) { return x * x * x * x * x; });
    case 5:
        return family(variant, t, [](float x) { return x <= 0.f ? 0.f : std::pow(2.f, 10.f * (x - 1.f)); });
    case 6: return family(variant, t, [](float x) { return 1.f - std::sqrt(1.f - x * x); });
    // The shared curve is an out curve, so it is mirrored here into the in form that family
    // expects.
    case 7: return family(variant, t, [](float x) { return 1.f - curves::elasticOut(1.f - x, 0.3f); });
    case 8: return family(variant, t, curves::backIn);
    default: return family(variant, t, [](float x) { return 1.f - curves::bounceOut(1.f - x); });
    }
}

} // namespace engine
