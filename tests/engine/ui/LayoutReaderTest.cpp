// The layout reader on its own: what a well-formed file gives, and how bad text is refused.
#include "engine/ui/LayoutReader.h"

#include "support/TestApp.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutReaderTest : public AppFixture {};

// One document carries nearly every kind of field, and the checks follow the parsed NodeData tree
// down from the root and then the timeline. ASSERT is used before an index or a dereference of a
// container, so a failed parse stops here instead of reading past the end.
TEST_F(LayoutReaderTest, ReadsTreePropertiesAndTimeline)
{
    auto data = LayoutReader::parse(R"({
      "root": {"type": "Node", "name": "root", "size": [640, 960], "children": [
        {"type": "Button", "name": "btn_home", "tag": 7, "position": [10, 20], "anchor": [0, 1],
         "scale": 2, "rotation": 30, "visible": false, "opacity": 300, "color": [1, 2, 3],
         "images": {"normal": "a.png", "pressed": "b.png"}, "text": "Go", "fontSize": 30,
         "touch": false, "layout": {"right": 20, "top": 30},
         "components": [{"type": "Audio", "name": "btn_home_Audio", "file": "click.mp3"}]},
        {"type": "File", "name": "bar", "file": "bar.csb"}
      ]},
      "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 30}],
        "tracks": [{"node": "btn_home", "property": "position",
                    "frames": [{"frame": 30, "value": [5, 5]}, {"frame": 0, "value": [0, 0]}]}]}
    })", "t.csb");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data->root.name, "root");
    ASSERT_EQ(data->root.children.size(), 2u);
    const NodeData& b = data->root.children[0];
    EXPECT_EQ(b.type, "Button");
    EXPECT_EQ(*b.tag, 7);
    // Optional fields are dereferenced directly, so these lines need the matching key to be
    // present in the text above.
    EXPECT_EQ(*b.position, Vec2(10, 20));
    EXPECT_EQ(*b.anchor, Vec2(0, 1));
    // A single number for scale fills both axes: 2 becomes (2, 2).
    EXPECT_EQ(*b.scale, Vec2(2, 2));
    EXPECT_FALSE(*b.visible);
    EXPECT_EQ(*b.opacity, 255);  // clamped
    EXPECT_EQ(*b.color, Color3B(1, 2, 3));
    EXPECT_EQ(b.images.at("pressed"), "b.png");
    EXPECT_EQ(*b.layout->right, 20.f);
    // "layout" gives right and top but no left, and an edge that is not named stays unset rather
    // than becoming 0.
    EXPECT_FALSE(b.layout->left.has_value());
    ASSERT_EQ(b.components.size(), 1u);
    EXPECT_EQ(b.components[0].name, "btn_home_Audio");
    EXPECT_EQ(data->root.children[1].file, "bar.csb");
    ASSERT_TRUE(data->timeline.has_value());
    EXPECT_EQ(data->timeline->duration, 40);
    ASSERT_EQ(data->timeline->tracks.size(), 1u);
    // The text lists frame 30 before frame 0, so finding 0 in front shows that the reader orders
    // the keys by frame.
    EXPECT_EQ(data->timeline->tracks[0].frames[0].frame, 0);  // sorted
}

TEST_F(LayoutReaderTest, BadDocumentsGiveNullWithOneLineNamingTheFile)
{
    // Each row pairs a text with a fragment its log line must contain. Empty text counts as
    // malformed JSON, while "{}" parses and then fails for want of a root.
    const char* cases[][2] = {
        {"{\"root\": {\"type\": \"Node\"", "malformed JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{}", "no \"root\""},
        {"", "malformed JSON"},
        {"{\"root\": {\"type\": \"Spaceship\"}}", "unknown type 'Spaceship'"},
    };
    for (const auto& c : cases) {
        // The log is emptied per case, so the count of exactly 1 below belongs to this text and
        // not to an earlier one.
        clearLog();
        EXPECT_EQ(LayoutReader::parse(c[0], "bad.csb"), nullptr) << c[0];
        EXPECT_EQ(logCount("'bad.csb'"), 1) << c[0];
        EXPECT_TRUE(logContains(c[1])) << c[0];
    }
}

TEST_F(LayoutReaderTest, UnknownTypeSkipsOnlyThatNodeAndWrongFieldsAreIgnored)
{
    // An unknown type on the root refuses the whole document, but on a child it costs just that
    // branch. The second child has a good type and three fields of the wrong shape.
    auto data = LayoutReader::parse(R"({"root": {"children": [
        {"type": "Gizmo", "name": "odd", "children": [{"name": "inner"}]},
        {"type": "ImageView", "name": "ok", "tag": "seven", "position": [1], "images": {"image": 3}}
      ]}})", "mixed.csb");
    ASSERT_NE(data, nullptr);
    // "inner" has no fault of its own, yet it goes with its parent 'odd' and is not moved up to
    // the root, which leaves one child.
    ASSERT_EQ(data->root.children.size(), 1u);
    const NodeData& ok = data->root.children[0];
    EXPECT_EQ(*ok.name, "ok");
    EXPECT_FALSE(ok.tag.has_value());
    EXPECT_FALSE(ok.position.has_value());
    EXPECT_TRUE(ok.images.empty());
    EXPECT_TRUE(logContains("node 'odd' has unknown type 'Gizmo'"));
    EXPECT_TRUE(logContains("\"tag\" is not a number"));
}

TEST_F(LayoutReaderTest, DeepNestingIsCutOff)
{
    std::string text = "{\"root\": ";
    // The depth must stay above LayoutReader::kMaxDepth, or nothing is cut and the last two checks
    // fail.
    const int depth = 500;
    for (int i = 0; i < depth; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    auto data = LayoutReader::parse(text, "deep.csb");
    ASSERT_NE(data, nullptr);
    int levels = 0;
    // Follows the first child down and counts steps, not nodes, so the root itself is not part of
    // levels. A document that is too deep still gives data, shortened to kMaxDepth steps.
    for (const NodeData* n = &data->root; !n->children.empty(); n = &n->children[0]) ++levels;
    EXPECT_EQ(levels, LayoutReader::kMaxDepth);
    EXPECT_TRUE(logContains("cut off"));
}

TEST_F(LayoutReaderTest, BadAnimationsAndKeyframesAreSkipped)
{
    // "in" ends at 2 before it starts at 5 and is dropped, while "out" from 0 to 9 stays. The
    // track with 'wobble' is dropped whole, but the opacity track loses just the key whose value
    // is a string.
    auto data = LayoutReader::parse(R"({"root": {}, "timeline": {
        "animations": [{"name": "in", "start": 5, "end": 2}, {"name": "out", "start": 0, "end": 9}],
        "tracks": [{"node": "a", "property": "wobble", "frames": []},
                   {"node": "a", "property": "opacity",
                    "frames": [{"frame": 0, "value": "x"}, {"frame": 3, "value": 100}]}]}})",
                                    "anim.csb");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->timeline->animations.size(), 1u);
    EXPECT_EQ(data->timeline->animations[0].name, "out");
    ASSERT_EQ(data->timeline->tracks.size(), 1u);
    // Frame 0 with "x" is gone and frame 3 with 100 remains, so one bad key does not discard its
    // track.
    EXPECT_EQ(data->timeline->tracks[0].frames.size(), 1u);
    EXPECT_TRUE(logContains("unknown property 'wobble'"));
}

} // namespace
