// Animations: bone, slot, draw-order and event timelines with their curves.
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonJsonParts.h"

#include <algorithm>

namespace engine {
namespace skeletonjson {

namespace {

constexpr const char* kTag = "skeleton";

// Reads how a key eases towards the next one. A missing "curve", a string other than "stepped", or
// an array that does not start with four numbers leaves the default spCurve, so a malformed curve
// does not cost the key itself.
spCurve readCurve(const Json& key)
{
    spCurve curve;
    auto it = key.find("curve");
    if (it == key.end()) return curve;
    if (it->is_string()) {
        if (it->get<std::string>() == "stepped") curve.kind = spCurve::Kind::Stepped;
    } else if (it->is_array() && it->size() >= 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
               (*it)[2].is_number() && (*it)[3].is_number()) {
        curve.kind = spCurve::Kind::Bezier;
        curve.cx1 = (*it)[0].get<float>();
        curve.cy1 = (*it)[1].get<float>();
        curve.cx2 = (*it)[2].get<float>();
        curve.cy2 = (*it)[3].get<float>();
    } else if (it->is_number()) {
        // The later layout: the first handle value in "curve", the rest in c2, c3, c4.
        curve.kind = spCurve::Kind::Bezier;
        // With "curve": 0.25 and no other handle fields, the handles become (0.25, 0) and (1, 1).
        curve.cx1 = it->get<float>();
        curve.cy1 = number(key, "c2", 0.f);
        curve.cx2 = number(key, "c3", 1.f);
        curve.cy2 = number(key, "c4", 1.f);
    }
    // Only the x handles are clamped: x stands for time, and inside 0..1 it cannot run backwards
    // along the curve. The y handles stay free, so a curve may overshoot its end values.
    curve.cx1 = std::clamp(curve.cx1, 0.f, 1.f);
    curve.cx2 = std::clamp(curve.cx2, 0.f, 1.f);
    return curve;
}

// The guard used before each timeline reader: an empty list or a non-array value is passed over
// without a log line.
bool keys(const Json& list) { return list.is_array() && !list.empty(); }

// Builds parallel lists: each accepted key adds one time, one curve, and one value for rotate or
// two (x, then y) for the other kinds. Code that indexes the values depends on that stride. Null
// means an unknown type or no usable key, and the caller then adds nothing.
std::unique_ptr<spTimeline> readBoneTimeline(Context& ctx, int boneIndex, const std::string& type, const Json& list)
{
    auto timeline = std::make_unique<spBoneTimeline>();
    timeline->boneIndex = boneIndex;
    if (type == "rotate") timeline->kind = spBoneTimeline::Kind::Rotate;
    else if (type == "translate") timeline->kind = spBoneTimeline::Kind::Translate;
    else if (type == "scale") timeline->kind = spBoneTimeline::Kind::Scale;
    else if (type == "shear") timeline->kind = spBoneTimeline::Kind::Shear;
    else return nullptr;
    // A missing scale component means "unchanged", which is 1; for the other kinds it is 0.
    const float fallback = timeline->kind == spBoneTimeline::Kind::Scale ? 1.f : 0.f;
    // Only translations are lengths, so only they take the load scale: at scale 0.5 an x of 10 is
    // stored as 5, while scale factors and shear pass through as written.
    const float scale = timeline->kind == spBoneTimeline::Kind::Translate ? ctx.scale : 1.f;
    for (const Json& key : list) {
        if (!key.is_object()) continue;
        timeline->times.push_back(number(key, "time", 0.f));
        if (timeline->kind == spBoneTimeline::Kind::Rotate) {
            // The angle may be stored under "angle" or "value"; "angle" wins when both are
            // present.
            timeline->values.push_back(number(key, "angle", number(key, "value", 0.f)));
        } else {
            timeline->values.push_back(number(key, "x", fallback) * scale);
            timeline->values.push_back(number(key, "y", fallback) * scale);
        }
        timeline->curves.push_back(readCurve(key));
    }
    if (timeline->times.empty()) return nullptr;
    return timeline;
}

// Handles attachment swaps and colour changes, and returns null for other types. The unnamed
// Context keeps the signature equal to readBoneTimeline's, so that readTimelines can take either
// one through the same function pointer.
std::unique_ptr<spTimeline> readSlotTimeline(Context&, int slotIndex, const std::string& type,
                                             const Json& list)
{
    if (type == "attachment") {
        auto timeline = std::make_unique<spAttachmentTimeline>();
        timeline->slotIndex = slotIndex;
        for (const Json& key : list) {
            if (!key.is_object()) continue;
            timeline->times.push_back(number(key, "time", 0.f));
            // A key without a name stores an empty string, so times and names stay the same
            // length. No curve is read here, because names cannot be blended.
            timeline->names.push_back(text(key, "name"));
        }
        if (timeline->times.empty()) return nullptr;
        return timeline;
    }
    if (type == "color" || type == "rgba") {
        auto timeline = std::make_unique<spColorTimeline>();
        timeline->slotIndex = slotIndex;
        for (const Json& key : list) {
            if (!key.is_object()) continue;
            spColor color;
            // "color" is looked up first, then "rgba"; with neither, the key is opaque white.
            parseColor(text(key, "color", text(key, "rgba", "ffffffff")), color);
            timeline->times.push_back(number(key, "time", 0.f));
            timeline->colors.push_back(color);
            timeline->curves.push_back(readCurve(key));
        }
        if (timeline->times.empty()) return nullptr;
        return timeline;
    }
    return nullptr;
}

using FindIndex = int (spSkeletonData::*)(const std::string&) const;
using ReadTimeline = std::unique_ptr<spTimeline> (*)(Context&, int, const std::string&, const Json&);

// The timelines of each named bone or slot; a name the skeleton lacks is logged and skipped.
void readTimelines(Context& ctx, spAnimation& animation, const Json& owners, const char* kind, FindIndex find,
                   ReadTimeline read)
{
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        // The lookup is a member pointer, so this one loop serves bones and slots; a negative
        // index means that the name was not found.
        const int index = (ctx.data.*find)(it.key());
        if (index < 0) {
            LOGE(kTag, "skeleton: %s: animation \"%s\" names a missing %s \"%s\"; its timelines are skipped",
                 ctx.name.c_str(), animation.name.c_str(), kind, it.key().c_str());
            continue;
        }
        if (!it.value().is_object()) continue;
        for (auto t = it.value().begin(); t != it.value().end(); ++t) {
            // One bad list drops just that timeline; the owner's other timelines are still read.
            if (!keys(t.value())) continue;
            auto timeline = read(ctx, index, t.key(), t.value());
            if (timeline) animation.timelines.push_back(std::move(timeline));
        }
    }
}

// A key's offsets move named slots; the others keep their relative order in the gaps.
bool drawOrderKey(Context& ctx, const Json& key, std::vector<int>& order)
{
    auto offsets = key.find("offsets");
    const int n = int(ctx.data.slots.size());
    // Returning true with `order` still empty is how setup order is expressed, so `order` must not
    // be filled before this point.
    if (offsets == key.end() || !offsets->is_array()) return true; // setup order
    // -1 marks a free place. Example with four slots and slot 0 moved by +2: order[2] becomes 0,
    // slots 1, 2 and 3 are unchanged, and filling the gaps gives {1, 2, 0, 3}.
    order.assign(size_t(n), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const Json& o : *offsets) {
        if (!o.is_object()) return false;
        const int slotIndex = ctx.data.findSlotIndex(text(o, "slot"));
        // Offsets must name slots in rising setup order, since `original` only moves forward. A
        // missing slot gives a negative index and a repeated one lies below `original`, so both
        // end here, before the loop below could run past its goal.
        if (slotIndex < original) return false; // missing or out of order
        while (original != slotIndex) unchanged.push_back(original++);
        // Added as long long, because an offset near the int limit would overflow an int sum. The
        // next line then rejects places outside the list and places already taken.
        const long long target = (long long)original + integer(o, "offset", 0);
        if (target < 0 || target >= n || order[size_t(target)] != -1) return false;
        order[size_t(target)] = original++;
    }
    while (original < n) unchanged.push_back(original++);
    // Filled from the last place down while `unchanged` is popped from its back; both run in
    // descending order, which keeps the unmoved slots in their relative order.
    for (int i = n - 1; i >= 0; --i) {
        if (order[size_t(i)] != -1) continue;
        if (unchanged.empty()) return false;
        order[size_t(i)] = unchanged.back();
        unchanged.pop_back();
    }
    return true;
}

// Stores one full slot order per key, with an empty list standing for setup order.
void readDrawOrder(Context& ctx, spAnimation& animation, const Json& list)
{
    auto timeline = std::make_unique<spDrawOrderTimeline>();
    for (const Json& key : list) {
        if (!key.is_object()) continue;
        std::vector<int> order;
        if (!drawOrderKey(ctx, key, order)) {
            LOGE(kTag, "skeleton: %s: animation \"%s\" has a draw-order key with bad offsets; setup order used",
                 ctx.name.c_str(), animation.name.c_str());
            // A rejected key may have left `order` half filled with -1 entries. Clearing it turns
            // the key into a setup-order key, which keeps its time instead of being dropped.
            order.clear();
        }
        timeline->times.push_back(number(key, "time", 0.f));
        timeline->orders.push_back(std::move(order));
    }
    if (!timeline->times.empty()) animation.timelines.push_back(std::move(timeline));
}

// Resolves each key to its event data and lets the key override the defaults. The stored data
// pointer is borrowed from the skeleton data, so event data must be loaded before animations and
// must outlive them.
void readEvents(Context& ctx, spAnimation& animation, const Json& list)
{
    auto timeline = std::make_unique<spEventTimeline>();
    for (const Json& key : list) {
        if (!key.is_object()) continue;
        const std::string eventName = text(key, "name");
        const spEventData* data = ctx.data.findEvent(eventName);
        if (!data) {
            LOGE(kTag, "skeleton: %s: animation \"%s\" fires a missing event \"%s\"; skipped",
                 ctx.name.c_str(), animation.name.c_str(), eventName.c_str());
            continue;
        }
        spEvent event;
        event.data = data;
        event.time = number(key, "time", 0.f);
        event.intValue = integer(key, "int", data->intValue);
        event.floatValue = number(key, "float", data->floatValue);
        event.stringValue = text(key, "string", data->stringValue);
        timeline->times.push_back(event.time);
        timeline->events.push_back(std::move(event));
    }
    if (timeline->times.empty()) return;
    // A second, non-owning pointer to the event timeline. It is taken before the move below
    // empties the local pointer; the object itself stays at the same address.
    animation.events = timeline.get();
    animation.timelines.push_back(std::move(timeline));
}

} // namespace

// Bones, slots and events must already be in ctx.data, since timelines are resolved against them
// by name or index. Each section is optional, and an animation left with no timelines is still
// added, so it can be found by name.
void readAnimations(Context& ctx, const Json& animations)
{
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        // An animation whose name is already loaded is skipped, so the first one stays.
        if (!it.value().is_object() || ctx.data.findAnimation(it.key())) continue;
        auto animation = std::make_unique<spAnimation>();
        animation->name = it.key();
        const Json& a = it.value();
        auto bones = a.find("bones");
        if (bones != a.end() && bones->is_object()) {
            readTimelines(ctx, *animation, *bones, "bone", &spSkeletonData::findBoneIndex, readBoneTimeline);
        }
        auto slots = a.find("slots");
        if (slots != a.end() && slots->is_object()) {
            readTimelines(ctx, *animation, *slots, "slot", &spSkeletonData::findSlotIndex, readSlotTimeline);
        }
        auto drawOrder = a.find("drawOrder");
        // Both spellings of the key are accepted; the camel-case one has priority.
        if (drawOrder == a.end()) drawOrder = a.find("draworder");
        if (drawOrder != a.end() && keys(*drawOrder)) readDrawOrder(ctx, *animation, *drawOrder);
        auto events = a.find("events");
        if (events != a.end() && keys(*events)) readEvents(ctx, *animation, *events);
        // The duration is the longest of the timelines, so this runs after all sections have been
        // read.
        for (const auto& timeline : animation->timelines) {
            animation->duration = std::max(animation->duration, timeline->getDuration());
        }
        ctx.data.animations.push_back(std::move(animation));
    }
}

} // namespace skeletonjson
} // namespace engine
