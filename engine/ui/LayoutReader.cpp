/*
 * Turns the text of a layout document into a tree of NodeData plus an optional timeline. parse()
 * checks the document and hands "root" to readNode(), which fills one node through a Fields object
 * and calls readChildren(), which calls readNode() again one level deeper. The depth is passed
 * down as a plain argument, and there is no state shared between calls. A rejected child is
 * dropped while its siblings stay, but a rejected root makes the whole result null. Values are
 * copied out of the JSON, so the result does not depend on the parsed document.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/ui/LayoutFields.h"

#include <array>

namespace engine::ui {

namespace {

using namespace layout;

// The count must match the list. A larger one would leave null pointers at the end, and the search
// in isKnownNodeType() would then compare a std::string with null.
const std::array<const char*, 12> kNodeTypes = {"Node",   "Sprite", "Widget",     "Layout",
                                                "Button", "CheckBox", "ImageView", "Text",
                                                "LoadingBar", "ScrollView", "File", "Layer"};

// Names a node for log lines before it is known to be valid. find() gives end() on a value that is
// not an object, so a stray number in a child list is described by its index, counted from 0.
std::string describe(const json& node, size_t index)
{
    auto it = node.find("name");
    if (it != node.end() && it->is_string()) return "node '" + it->get<std::string>() + "'";
    return "node #" + std::to_string(index);
}

// An empty "layout" object still sets out.layout, with no edge given and both stretch flags false;
// only a missing or wrong field leaves it unset.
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
    f.eachObject("components", [&](const json& c) {
        Fields cf(c, f.file(), f.where() + " component");
        ComponentData data;
        cf.string("type", data.type);
        cf.string("name", data.name);
        cf.string("file", data.file);
        cf.boolean("loop", data.loop);
        // data.type starts empty, so a component without a type is also refused here, logged as
        // type ''.
        if (data.type != "Audio") {
            LOGW(kTag, "ui: layout '%s': %s has a component of unknown type '%s'; skipped",
                 f.file().c_str(), f.where().c_str(), data.type.c_str());
            return;
        }
        out.components.push_back(std::move(data));
    });
}

// Roles are stored as they are written, without a check against a list. One bad entry is logged
// and skipped, and the others are still read.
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

// Declared ahead because readNode() and readChildren() call each other.
bool readNode(const json& node, const std::string& file, const std::string& where, int depth,
              NodeData& out);

void readChildren(const Fields& f, const json& node, int depth, NodeData& out)
{
    const json* v = f.find("children");
    if (!v) return;
    if (!v->is_array()) return f.wrong("children", "a list");
    // The root has depth 0, so nodes down to depth 64 are kept. A node at depth 64 would put its
    // children at 65, so its whole list is dropped with one log line, and the node itself stays.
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
        // Skipped entries are counted too, so "node #3" in a log line is the place in the file's
        // list, not in out.children.
        ++index;
    }
}

// On false, `out` may be partly filled, so the caller must throw it away: readChildren() drops its
// local child and parse() returns null.
bool readNode(const json& node, const std::string& file, const std::string& where, int depth,
              NodeData& out)
{
    if (!node.is_object()) {
        LOGW(kTag, "ui: layout '%s': %s is not an object; skipped", file.c_str(), where.c_str());
        return false;
    }
    Fields f(node, file, where);
    // A missing type, or one that is not a string, leaves the default "Node", which passes the
    // check below.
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
    // One number scales both axes: 2 gives (2, 2). Anything else goes to vec(), which wants a pair
    // and logs other kinds.
    if (const json* s = f.find("scale"); s && s->is_number()) {
        if (std::isfinite(s->get<double>())) {
            float k = Fields::toFloat(*s);
            out.scale = Vec2(k, k);
        }
    } else {
        f.vec("scale", out.scale);
    }
    f.number("rotation", out.rotation);
    f.boolean("visible", out.visible);
    f.number("opacity", out.opacity);
    // number() only holds the value to the int range, so the 0..255 limit is applied here: 300
    // becomes 255 and -5 becomes 0.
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

} // namespace

// The comparison is exact and case-sensitive: "Button" is known, "button" is not.
bool LayoutReader::isKnownNodeType(const std::string& type)
{
    return std::find(kNodeTypes.begin(), kNodeTypes.end(), type) != kNodeTypes.end();
}

std::unique_ptr<LayoutData> LayoutReader::parse(const std::string& text, const std::string& fileName)
{
    try {
        // With exceptions turned off, malformed text gives a discarded value, tested next. The
        // catch below still covers other failures, such as running out of memory.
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
        // The timeline cannot fail the layout: its mistakes are logged and the node tree is still
        // returned.
        readTimeline(doc, fileName, *data);
        return data;
    } catch (const std::exception& e) {
        LOGE(kTag, "ui: layout '%s': unreadable (%s)", fileName.c_str(), e.what());
        return nullptr;
    }
}

} // namespace engine::ui
