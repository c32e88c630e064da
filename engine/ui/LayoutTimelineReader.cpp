/*
 * Reads the optional "timeline" object: named animations, and tracks of keyframes that each drive
 * one property of one node. readTimeline() reads the animations, then readTracks() adds the
 * tracks, using propertyNamed() to choose the property and readFrame() to read each value in the
 * form that property needs. Both steps raise the same duration, so it ends up covering the last
 * animation end and the last keyframe. A bad entry costs only itself, and the layout's nodes are
 * not touched.
 */
#include "engine/ui/LayoutFields.h"

namespace engine::ui::layout {

namespace {

// Names match exactly. An unknown or empty name gives nullopt, and the caller then drops the
// track.
std::optional<TimelineProperty> propertyNamed(const std::string& name)
{
    static const std::pair<const char*, TimelineProperty> kNames[] = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"visible", TimelineProperty::Visible},
        {"opacity", TimelineProperty::Opacity},   {"color", TimelineProperty::Color},
        {"image", TimelineProperty::Image}};
    for (const auto& [n, p] : kNames) {
        if (name == n) return p;
    }
    return std::nullopt;
}

// Reads one keyframe; the property decides which member of `out` is filled and which JSON kind is
// accepted. It logs nothing itself: on false the caller writes the log line and discards `out`.
bool readFrame(const json& frame, TimelineProperty property, FrameData& out)
{
    if (!frame.is_object()) return false;
    auto f = frame.find("frame");
    auto v = frame.find("value");
    // The frame number must be written as an integer: 10 is accepted, 10.0 and "10" are not.
    if (f == frame.end() || !f->is_number_integer() || v == frame.end()) return false;
    // The clamp is done in 64 bits before narrowing to int, so a large number cannot wrap to a
    // negative frame. A frame of -5 becomes 0.
    out.frame = static_cast<int>(std::clamp<int64_t>(f->get<int64_t>(), 0, 1 << 24));
    auto t = frame.find("tween");
    if (t != frame.end() && t->is_boolean()) out.tween = t->get<bool>();
    switch (property) {
    case TimelineProperty::Position:
    case TimelineProperty::Scale:
        // Scale takes a single number for both axes, as a node's "scale" does: 1.5 gives (1.5,
        // 1.5). A position must be a pair.
        if (v->is_number() && property == TimelineProperty::Scale && std::isfinite(v->get<double>())) {
            out.vec = Vec2(Fields::toFloat(*v), Fields::toFloat(*v));
            return true;
        }
        if (!Fields::isNumbers(*v, 2)) return false;
        out.vec = Vec2(Fields::toFloat((*v)[0]), Fields::toFloat((*v)[1]));
        return true;
    case TimelineProperty::Rotation:
    case TimelineProperty::Opacity:
        if (!v->is_number() || !std::isfinite(v->get<double>())) return false;
        out.number = Fields::toFloat(*v);
        if (property == TimelineProperty::Opacity) out.number = std::clamp(out.number, 0.f, 255.f);
        return true;
    case TimelineProperty::Visible:
        if (!v->is_boolean()) return false;
        out.flag = v->get<bool>();
        // True and false have nothing in between, so this overrides any "tween" read above. Image
        // tracks do the same.
        out.tween = false;
        return true;
    case TimelineProperty::Color:
        if (!Fields::isNumbers(*v, 3)) return false;
        out.color = Fields::colorOf(*v);
        return true;
    case TimelineProperty::Image:
        if (!v->is_string()) return false;
        out.image = v->get<std::string>();
        out.tween = false;
        return true;
    }
    return false;
}

void readTracks(const Fields& f, TimelineData& out)
{
    f.eachObject("tracks", [&](const json& t) {
        Fields tf(t, f.file(), "timeline track");
        TrackData track;
        tf.string("node", track.node);
        std::string propertyName;
        tf.string("property", propertyName);
        auto property = propertyNamed(propertyName);
        if (!property) {
            LOGW(kTag, "ui: layout '%s': timeline track of '%s' has unknown property '%s'; skipped",
                 f.file().c_str(), track.node.c_str(), propertyName.c_str());
            return;
        }
        track.property = *property;
        const json* frames = tf.find("frames");
        // A missing list is reported like one of the wrong kind, and the track is dropped.
        if (!frames || !frames->is_array()) {
            tf.wrong("frames", "a list");
            return;
        }
        for (const json& fr : *frames) {
            FrameData frame;
            if (readFrame(fr, track.property, frame)) {
                track.frames.push_back(std::move(frame));
            } else {
                LOGW(kTag, "ui: layout '%s': bad keyframe in the %s track of '%s'; skipped",
                     f.file().c_str(), propertyName.c_str(), track.node.c_str());
            }
        }
        // The file may list keyframes in any order. The stable sort keeps those with equal frame
        // numbers in file order, and both remain in the track.
        std::stable_sort(track.frames.begin(), track.frames.end(),
                         [](const FrameData& a, const FrameData& b) { return a.frame < b.frame; });
        // A track with no usable keyframe is dropped, so tracks passed on are never empty and
        // back() is valid here.
        if (!track.frames.empty()) {
            out.duration = std::max(out.duration, track.frames.back().frame);
            out.tracks.push_back(std::move(track));
        }
    });
}

} // namespace

void readTimeline(const json& doc, const std::string& file, LayoutData& out)
{
    auto it = doc.find("timeline");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        LOGW(kTag, "ui: layout '%s': \"timeline\" is not an object; ignored", file.c_str());
        return;
    }
    Fields f(*it, file, "timeline");
    TimelineData timeline;
    // Kept apart from timeline.duration until all content is read, because it may only lengthen
    // the result.
    std::optional<int> duration;
    f.number("duration", duration);
    if (const json* anims = f.find("animations")) {
        if (!anims->is_array()) {
            f.wrong("animations", "a list");
        } else {
            for (const json& a : *anims) {
                if (!a.is_object()) continue;
                Fields af(a, file, "animation");
                AnimationData anim;
                std::optional<int> start, end;
                af.string("name", anim.name);
                af.number("start", start);
                af.number("end", end);
                // Both ends must be given. An animation of one frame, with start equal to end, is
                // allowed.
                if (anim.name.empty() || !start || !end || *start < 0 || *end < *start) {
                    LOGW(kTag, "ui: layout '%s': animation '%s' needs a name and 0 <= start <= end; skipped",
                         file.c_str(), anim.name.c_str());
                    continue;
                }
                anim.start = *start;
                anim.end = *end;
                timeline.duration = std::max(timeline.duration, anim.end);
                timeline.animations.push_back(std::move(anim));
            }
        }
    }
    readTracks(f, timeline);
    // With an animation ending at 30 and a last keyframe at 48, a given duration of 40 is passed
    // over and the result is 48; a given 60 would win. This must follow readTracks(), which can
    // still raise the duration.
    if (duration && *duration > timeline.duration) timeline.duration = *duration;
    out.timeline = std::move(timeline);
}

} // namespace engine::ui::layout
