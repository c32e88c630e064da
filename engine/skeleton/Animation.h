#pragma once
// A named animation: timelines of keyed values over seconds, each key easing to the next
// linearly, stepped (hold until the next key) or along a Bezier curve.

#include "engine/skeleton/SkeletonTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class spSkeleton;

struct spCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0.f, cy1 = 0.f, cx2 = 1.f, cy2 = 1.f; // Bezier handles over (0,0)-(1,1)
    // The eased fraction for a fraction of the way between two keys.
    float apply(float fraction) const;
};

class spTimeline {
public:
    virtual ~spTimeline() = default;
    // Poses the skeleton for `time` seconds into the animation.
    virtual void apply(spSkeleton& skeleton, float time) const = 0;
    virtual float getDuration() const { return times.empty() ? 0.f : times.back(); }
    std::vector<float> times; // ascending
protected:
    // The last key at or before `time`, or -1 before the first key.
    int keyAt(float time) const;
};

class spBoneTimeline : public spTimeline {
public:
    enum class Kind { Rotate, Translate, Scale, Shear };
    Kind kind = Kind::Rotate;
    int boneIndex = 0;
    std::vector<float> values; // one per key (rotate) or x, y per key
    std::vector<spCurve> curves; // the easing from each key to the next
    void apply(spSkeleton& skeleton, float time) const override;
};

class spAttachmentTimeline : public spTimeline {
public:
    int slotIndex = 0;
    std::vector<std::string> names; // "" clears the slot
    void apply(spSkeleton& skeleton, float time) const override;
};

class spColorTimeline : public spTimeline {
public:
    int slotIndex = 0;
    std::vector<spColor> colors;
    std::vector<spCurve> curves;
    void apply(spSkeleton& skeleton, float time) const override;
};

class spDrawOrderTimeline : public spTimeline {
public:
    // Per key: the slot index drawn at each position; empty means the setup order.
    std::vector<std::vector<int>> orders;
    void apply(spSkeleton& skeleton, float time) const override;
};

class spEventTimeline : public spTimeline {
public:
    std::vector<spEvent> events; // one per key
    void apply(spSkeleton&, float) const override {}
    // Appends the events keyed in (from, to]; from < 0 includes a key at 0.
    void collect(float from, float to, std::vector<spEvent>& out) const;
};

class spAnimation {
public:
    std::string name;
    float duration = 0.f;
    std::vector<std::unique_ptr<spTimeline>> timelines;
    const spEventTimeline* events = nullptr; // one of the timelines, or null

    // Poses the skeleton at `time` (wrapped into the animation when looping, else held at
    // the end).
    void apply(spSkeleton& skeleton, float time, bool loop) const;
};

} // namespace engine
