/*
 * Poses a skeleton from keyed timelines. spAnimation::apply() maps the time into the animation and
 * passes it to its timelines in order; keyAt() finds the key in force, and bone and color
 * timelines blend towards the next one by the fraction that spCurve::apply() eases. Before its
 * first key a timeline leaves the skeleton as it was, and after its last key it holds that value.
 * Events do not pose anything and are fetched by time range through collect().
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One coordinate of a cubic Bezier whose end points are 0 and 1, so the first point's term drops
// out.
float bezier(float p1, float p2, float t)
{
    const float u = 1.f - t;
    return 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The shortest way round from one angle to the next, in degrees.
float angleDelta(float from, float to)
{
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference is -340, which becomes 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    else if (d < -180.f) d += 360.f;
    return d;
}

} // namespace

float spCurve::apply(float fraction) const
{
    fraction = std::clamp(fraction, 0.f, 1.f);
    switch (kind) {
    case Kind::Linear: return fraction;
    // Zero keeps the earlier key's value until keyAt() moves on to the next key.
    case Kind::Stepped: return 0.f;
    case Kind::Bezier: break;
    }
    // x(t) is monotonic for handles inside 0..1: find t with x(t) = fraction by bisection.
    float lo = 0.f, hi = 1.f, t = fraction;
    // Each round halves the interval; after 24 it is about 6e-8 wide, near the resolution of a
    // float.
    for (int i = 0; i < 24; ++i) {
        t = (lo + hi) * 0.5f;
        if (bezier(cx1, cx2, t) < fraction) lo = t;
        else hi = t;
    }
    return bezier(cy1, cy2, t);
}

int spTimeline::keyAt(float time) const
{
    if (times.empty() || time < times.front()) return -1;
    // upper_bound finds the first key later than time, so the one before it is in force. For keys
    // 0, 1, 2 and time 1 that is index 1; of keys at equal times the last wins.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return int(it - times.begin()) - 1;
}

void spBoneTimeline::apply(spSkeleton& skeleton, float time) const
{
    if (boneIndex < 0 || size_t(boneIndex) >= skeleton.bones.size()) return;
    const int key = keyAt(time);
    if (key < 0) return;
    spBone& bone = *skeleton.bones[size_t(boneIndex)];
    const spBoneData& setup = *bone.data;
    const size_t stride = kind == Kind::Rotate ? 1 : 2;
    const size_t k = size_t(key);
    // Precondition: values holds stride floats for each key, and curves has an entry for each key
    // that has a successor. Neither size is checked.
    float v0 = values[k * stride], v1 = stride == 2 ? values[k * stride + 1] : 0.f;
    if (k + 1 < times.size()) {
        const float span = times[k + 1] - times[k];
        const float f = curves[k].apply(span > 0.f ? (time - times[k]) / span : 1.f);
        if (kind == Kind::Rotate) {
            v0 += angleDelta(v0, values[k + 1]) * f;
        } else {
            v0 = lerp(v0, values[(k + 1) * 2], f);
            v1 = lerp(v1, values[(k + 1) * 2 + 1], f);
        }
    }
    // Keyed values are relative to the setup pose: scale multiplies it, the other kinds add to it.
    // Starting from setup, not from the bone's current value, keeps repeated calls from
    // accumulating.
    switch (kind) {
    case Kind::Rotate: bone.rotation = setup.rotation + v0; break;
    case Kind::Translate:
        bone.x = setup.x + v0;
        bone.y = setup.y + v1;
        break;
    case Kind::Scale:
        bone.scaleX = setup.scaleX * v0;
        bone.scaleY = setup.scaleY * v1;
        break;
    case Kind::Shear:
        bone.shearX = setup.shearX + v0;
        bone.shearY = setup.shearY + v1;
        break;
    }
}

void spAttachmentTimeline::apply(spSkeleton& skeleton, float time) const
{
    if (slotIndex < 0 || size_t(slotIndex) >= skeleton.slots.size()) return;
    const int key = keyAt(time);
    if (key < 0) return;
    spSlot& slot = *skeleton.slots[size_t(slotIndex)];
    const std::string& name = names[size_t(key)];
    slot.attachment = name.empty() ? nullptr : skeleton.getAttachment(slotIndex, name);
}

void spColorTimeline::apply(spSkeleton& skeleton, float time) const
{
    if (slotIndex < 0 || size_t(slotIndex) >= skeleton.slots.size()) return;
    const int key = keyAt(time);
    if (key < 0) return;
    const size_t k = size_t(key);
    spColor c = colors[k];
    if (k + 1 < times.size()) {
        const float span = times[k + 1] - times[k];
        const float f = curves[k].apply(span > 0.f ? (time - times[k]) / span : 1.f);
        const spColor& n = colors[k + 1];
        c = {lerp(c.r, n.r, f), lerp(c.g, n.g, f), lerp(c.b, n.b, f), lerp(c.a, n.a, f)};
    }
    skeleton.slots[size_t(slotIndex)]->color = c;
}

void spDrawOrderTimeline::apply(spSkeleton& skeleton, float time) const
{
    const int key = keyAt(time);
    if (key < 0) return;
    const std::vector<int>& order = orders[size_t(key)];
    // An order of another length, the empty one included, falls back to the slots' own sequence.
    if (order.size() != skeleton.slots.size()) {
        for (size_t i = 0; i < skeleton.slots.size(); ++i) skeleton.drawOrder[i] = skeleton.slots[i].get();
        return;
    }
    for (size_t i = 0; i < order.size(); ++i) skeleton.drawOrder[i] = skeleton.slots[size_t(order[i])].get();
}

void spEventTimeline::collect(float from, float to, std::vector<spEvent>& out) const
{
    for (size_t i = 0; i < times.size(); ++i) {
        // The open lower end lets consecutive steps share a boundary: a key at 0.5 is taken by
        // (0.2, 0.5] and not again by (0.5, 0.8].
        if (times[i] > from && times[i] <= to) out.push_back(events[i]);
    }
}

void spAnimation::apply(spSkeleton& skeleton, float time, bool loop) const
{
    // With duration 2, a looping time of 5 becomes 1, and exactly 2 becomes 0. A zero duration
    // takes the other branch, avoiding fmod by zero.
    if (loop && duration > 0.f) time = std::fmod(time, duration);
    else time = std::min(time, duration);
    for (const auto& timeline : timelines) timeline->apply(skeleton, time);
}

} // namespace engine
