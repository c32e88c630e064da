#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {

using nlohmann::json;

constexpr const char* kTag = "ui";

// Field readers: a missing field leaves the value alone, a field of the wrong kind is
// logged once and ignored.
class Fields {
public:
    Fields(const json& object, const std::string& file, const std::string& where)
        : _object(object), _file(file), _where(where) {}

    const json* find(const char* key) const
    {
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }

    void wrong(const char* key, const char* expected) const
    {
        LOGW(kTag, "ui: layout '%s': %s field \"%s\" is not %s; ignored", _file.c_str(),
             _where.c_str(), key, expected);
    }

    template <typename T>
    void number(const char* key, std::optional<T>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return wrong(key, "a number");
        double d = v->get<double>();
        if constexpr (std::is_integral_v<T>) {
            d = std::clamp(d, -2147483648.0, 2147483647.0);
        }
        out = static_cast<T>(d);
    }

    void boolean(const char* key, std::optional<bool>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) return wrong(key, "true or false");
        out = v->get<bool>();
    }

    void boolean(const char* key, bool& out) const
    {
        std::optional<bool> b;
        boolean(key, b);
        if (b) out = *b;
    }

    void string(const char* key, std::optional<std::string>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) return wrong(key, "a string");
        out = v->get<std::string>();
    }

    void string(const char* key, std::string& out) const
    {
        std::optional<std::string> s;
        string(key, s);
        if (s) out = *s;
    }

    // [x, y] or [w, h]
    bool pair(const char* key, float& a, float& b) const
    {
        const json* v = find(key);
        if (!v) return false;
        if (!isNumbers(*v, 2)) {
            wrong(key, "a list of two numbers");
            return false;
        }
        a = (*v)[0].get<float>();
        b = (*v)[1].get<float>();
        return true;
    }

    void vec(const char* key, std::optional<Vec2>& out) const
    {
        float x, y;
        if (pair(key, x, y)) out = Vec2(x, y);
    }

    void size(const char* key, std::optional<Size>& out) const
    {
        float w, h;
        if (pair(key, w, h)) out = Size(w, h);
    }

    void color(const char* key, std::optional<Color3B>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!isNumbers(*v, 3)) return wrong(key, "a list of three numbers 0-255");
        out = Color3B(channel((*v)[0]), channel((*v)[1]), channel((*v)[2]));
    }

    static bool isNumbers(const json& v, size_t count)
    {
        if (!v.is_array() || v.size() != count) return false;
        for (const json& e : v) {
            if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
        }
        return true;
    }

    static uint8_t channel(const json& v)
    {
        return static_cast<uint8_t>(std::clamp(v.get<double>(), 0.0, 255.0));
    }

    const std::string& file() const { return _file; }
    const std::string& where() const { return _where; }

private:
    const json& _object;
    const std::string& _file;
    std::string _where;
};

const std::array<const char*, 12> kNodeTypes = {"Node",   "Sprite", "Widget",     "Layout",
                                                "Button", "CheckBox", "ImageView", "Text",
                                                "LoadingBar", "ScrollView", "File", "Layer"};

std::string describe(const json& node, size_t index)
{
    auto it = node.find("name");
    if (it != node.end() && it->is_string()) return "node '" + it->get<std::string>() + "'";
    return "node #" + std::to_string(index);
}

void readEdges(const Fields& f, NodeData& out)
{
    const json* v = f.find("layout");
    if (!v) return;
    if (!v->is_object()) return f.wrong("layout", "an object");
    Fields e(*v, f.file(), f.where() + " layout");
    LayoutEdgesData edges;
    e.number("left", edges.left);
    e.number("right", edges.right);
    e.number("top", edges.top);
    e.number("bottom", edges.bottom);
    e.number("percentX", edges.percentX);
    e.number("percentY", edges.percentY);
    e.number("percentWidth", edges.percentWidth);
    e.number("percentHeight", edges.percentHeight);
    e.boolean("stretchWidth", edges.stretchWidth);
    e.boolean("stretchHeight", edges.stretchHeight);
    out.layout = edges;
}

void readComponents(const Fields& f, NodeData& out)
{
    const json* v = f.find("components");
    if (!v) return;
    if (!v->is_array()) return f.wrong("components", "a list");
    for (const json& c : *v) {
        if (!c.is_object()) {
            f.wrong("components", "a list of objects");
            continue;
        }
        Fields cf(c, f.file(), f.where() + " component");
        ComponentData data;
        cf.string("type", data.type);
        cf.string("name", data.name);
        cf.string("file", data.file);
        cf.boolean("loop", data.loop);
        if (data.type != "Audio") {
            LOGW(kTag, "ui: layout '%s': %s has a component of unknown type '%s'; skipped",
                 f.file().c_str(), f.where().c_str(), data.type.c_str());
            continue;
        }
        out.components.push_back(std::move(data));
    }
}

void readImages(const Fields& f, NodeData& out)
{
    const json* v = f.find("images");
    if (!v) return;
    if (!v->is_object()) return f.wrong("images", "an object of role to picture path");
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it->is_string()) {
            f.wrong("images", "an object of role to picture path");
            continue;
        }
        out.images[it.key()] = it->get<std::string>();
    }
}

bool readNode(const json& node, const std::string& file, const std::string& where, int depth,
              NodeData& out);

void readChildren(const Fields& f, const json& node, int depth, NodeData& out)
{
    const json* v = f.find("children");
    if (!v) return;
    if (!v->is_array()) return f.wrong("children", "a list");
    if (depth + 1 > LayoutReader::kMaxDepth) {
        LOGE(kTag, "ui: layout '%s': nodes nested deeper than %d under %s; cut off",
             f.file().c_str(), LayoutReader::kMaxDepth, f.where().c_str());
        return;
    }
    size_t index = 0;
    for (const json& c : *v) {
        NodeData child;
        if (readNode(c, f.file(), describe(c, index), depth + 1, child)) {
            out.children.push_back(std::move(child));
        }
        ++index;
    }
}

bool readNode(const json& node, const std::string& file, const std::string& where, int depth,
              NodeData& out)
{
    if (!node.is_object()) {
        LOGW(kTag, "ui: layout '%s': %s is not an object; skipped", file.c_str(), where.c_str());
        return false;
    }
    Fields f(node, file, where);
    f.string("type", out.type);
    if (!LayoutReader::isKnownNodeType(out.type)) {
        LOGE(kTag, "ui: layout '%s': %s has unknown type '%s'; skipped", file.c_str(),
             where.c_str(), out.type.c_str());
        return false;
    }
    f.string("name", out.name);
    f.number("tag", out.tag);
    f.vec("position", out.position);
    f.vec("anchor", out.anchor);
    f.size("size", out.size);
    if (const json* s = f.find("scale"); s && s->is_number()) {
        float k = s->get<float>();
        if (std::isfinite(k)) out.scale = Vec2(k, k);
    } else {
        f.vec("scale", out.scale);
    }
    f.number("rotation", out.rotation);
    f.boolean("visible", out.visible);
    f.number("opacity", out.opacity);
    if (out.opacity) out.opacity = std::clamp(*out.opacity, 0, 255);
    f.color("color", out.color);
    f.number("z", out.zOrder);
    readImages(f, out);
    f.string("text", out.text);
    f.string("font", out.font);
    f.number("fontSize", out.fontSize);
    f.color("textColor", out.textColor);
    f.string("hAlign", out.hAlign);
    f.string("vAlign", out.vAlign);
    f.boolean("touch", out.touch);
    f.boolean("bright", out.bright);
    f.boolean("selected", out.selected);
    f.number("percent", out.percent);
    f.string("direction", out.direction);
    f.size("innerSize", out.innerSize);
    f.boolean("bounce", out.bounce);
    f.boolean("inertia", out.inertia);
    f.boolean("clipping", out.clipping);
    f.color("backgroundColor", out.backgroundColor);
    f.number("backgroundOpacity", out.backgroundOpacity);
    if (out.backgroundOpacity) out.backgroundOpacity = std::clamp(*out.backgroundOpacity, 0, 255);
    f.number("pressedScale", out.pressedScale);
    f.string("file", out.file);
    if (out.type == "File" && out.file.empty()) {
        LOGE(kTag, "ui: layout '%s': %s of type File names no file; skipped", file.c_str(),
             where.c_str());
        return false;
    }
    readEdges(f, out);
    readComponents(f, out);
    readChildren(f, node, depth, out);
    return true;
}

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

bool readFrame(const json& frame, TimelineProperty property, const Fields& track, FrameData& out)
{
    if (!frame.is_object()) return false;
    auto f = frame.find("frame");
    auto v = frame.find("value");
    if (f == frame.end() || !f->is_number_integer() || v == frame.end()) return false;
    out.frame = static_cast<int>(std::clamp<int64_t>(f->get<int64_t>(), 0, 1 << 24));
    auto t = frame.find("tween");
    if (t != frame.end() && t->is_boolean()) out.tween = t->get<bool>();
    switch (property) {
    case TimelineProperty::Position:
    case TimelineProperty::Scale:
        if (v->is_number() && property == TimelineProperty::Scale && std::isfinite(v->get<double>())) {
            out.vec = Vec2(v->get<float>(), v->get<float>());
            return true;
        }
        if (!Fields::isNumbers(*v, 2)) return false;
        out.vec = Vec2((*v)[0].get<float>(), (*v)[1].get<float>());
        return true;
    case TimelineProperty::Rotation:
    case TimelineProperty::Opacity:
        if (!v->is_number() || !std::isfinite(v->get<double>())) return false;
        out.number = v->get<float>();
        if (property == TimelineProperty::Opacity) out.number = std::clamp(out.number, 0.f, 255.f);
        return true;
    case TimelineProperty::Visible:
        if (!v->is_boolean()) return false;
        out.flag = v->get<bool>();
        out.tween = false;
        return true;
    case TimelineProperty::Color:
        if (!Fields::isNumbers(*v, 3)) return false;
        out.color = Color3B(Fields::channel((*v)[0]), Fields::channel((*v)[1]),
                            Fields::channel((*v)[2]));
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
    const json* v = f.find("tracks");
    if (!v) return;
    if (!v->is_array()) return f.wrong("tracks", "a list");
    for (const json& t : *v) {
        if (!t.is_object()) {
            f.wrong("tracks", "a list of objects");
            continue;
        }
        Fields tf(t, f.file(), "timeline track");
        TrackData track;
        tf.string("node", track.node);
        std::string propertyName;
        tf.string("property", propertyName);
        auto property = propertyNamed(propertyName);
        if (!property) {
            LOGW(kTag, "ui: layout '%s': timeline track of '%s' has unknown property '%s'; skipped",
                 f.file().c_str(), track.node.c_str(), propertyName.c_str());
            continue;
        }
        track.property = *property;
        const json* frames = tf.find("frames");
        if (!frames || !frames->is_array()) {
            tf.wrong("frames", "a list");
            continue;
        }
        for (const json& fr : *frames) {
            FrameData frame;
            if (readFrame(fr, track.property, tf, frame)) {
                track.frames.push_back(std::move(frame));
            } else {
                LOGW(kTag, "ui: layout '%s': bad keyframe in the %s track of '%s'; skipped",
                     f.file().c_str(), propertyName.c_str(), track.node.c_str());
            }
        }
        std::stable_sort(track.frames.begin(), track.frames.end(),
                         [](const FrameData& a, const FrameData& b) { return a.frame < b.frame; });
        if (!track.frames.empty()) {
            out.duration = std::max(out.duration, track.frames.back().frame);
            out.tracks.push_back(std::move(track));
        }
    }
}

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
    if (duration && *duration > timeline.duration) timeline.duration = *duration;
    out.timeline = std::move(timeline);
}

} // namespace

bool LayoutReader::isKnownNodeType(const std::string& type)
{
    return std::find(kNodeTypes.begin(), kNodeTypes.end(), type) != kNodeTypes.end();
}

std::unique_ptr<LayoutData> LayoutReader::parse(const std::string& text, const std::string& fileName)
{
    try {
        json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            LOGE(kTag, "ui: layout '%s': malformed JSON", fileName.c_str());
            return nullptr;
        }
        if (!doc.is_object()) {
            LOGE(kTag, "ui: layout '%s': the document is not a JSON object", fileName.c_str());
            return nullptr;
        }
        auto root = doc.find("root");
        if (root == doc.end()) {
            LOGE(kTag, "ui: layout '%s': no \"root\" node", fileName.c_str());
            return nullptr;
        }
        auto data = std::make_unique<LayoutData>();
        if (!readNode(*root, fileName, "root node", 0, data->root)) return nullptr;
        readTimeline(doc, fileName, *data);
        return data;
    } catch (const std::exception& e) {
        LOGE(kTag, "ui: layout '%s': unreadable (%s)", fileName.c_str(), e.what());
        return nullptr;
    }
}

} // namespace engine::ui
