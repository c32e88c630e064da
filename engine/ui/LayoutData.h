#pragma once
// The parsed form of a layout file: a tree of node descriptions and one timeline. Plain data,
// no GL and no engine objects, so the reader can be tested and fuzzed on its own. Every
// property is optional: the builder sets only what the file gives.

#include "engine/base/Types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

// Placement against the parent's edges, applied by the layout pass (Helper::doLayout).
struct LayoutEdgesData {
    std::optional<float> left, right, top, bottom;
    std::optional<float> percentX, percentY;
    std::optional<float> percentWidth, percentHeight;
    bool stretchWidth = false;
    bool stretchHeight = false;
};

struct ComponentData {
    std::string type;   // "Audio"
    std::string name;
    std::string file;
    bool loop = false;
};

struct NodeData {
    std::string type = "Node";
    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3B> color;
    std::optional<int> zOrder;
    // Pictures by role: "image", "normal", "pressed", "disabled", "background",
    // "backgroundSelected", "cross".
    std::map<std::string, std::string> images;
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<float> fontSize;
    std::optional<Color3B> textColor;
    std::optional<std::string> hAlign;  // "left", "center", "right"
    std::optional<std::string> vAlign;  // "top", "center", "bottom"
    std::optional<bool> touch;
    std::optional<bool> bright;
    std::optional<bool> selected;       // CheckBox
    std::optional<float> percent;       // LoadingBar
    std::optional<std::string> direction; // LoadingBar "left"/"right"; ScrollView "vertical"/...
    std::optional<Size> innerSize;      // ScrollView
    std::optional<bool> bounce;         // ScrollView
    std::optional<bool> inertia;        // ScrollView
    std::optional<bool> clipping;       // Layout, ScrollView
    std::optional<Color3B> backgroundColor;   // Layout
    std::optional<int> backgroundOpacity;     // Layout
    std::optional<float> pressedScale;        // Button
    std::string file;                   // type "File": the nested layout
    std::optional<LayoutEdgesData> layout;
    std::vector<ComponentData> components;
    std::vector<NodeData> children;
};

// A keyframe value; which member counts depends on the track's property.
struct FrameData {
    int frame = 0;
    bool tween = true;
    Vec2 vec;            // position, scale
    float number = 0.f;  // rotation, opacity
    bool flag = true;    // visible
    Color3B color;       // color
    std::string image;   // image
};

enum class TimelineProperty { Position, Scale, Rotation, Visible, Opacity, Color, Image };

struct TrackData {
    // Slash-separated names from the root ("" is the root itself); each name is searched
    // depth-first under the previous node.
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<FrameData> frames;  // sorted by frame
};

struct AnimationData {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    int duration = 0;  // in frames; at least the last keyframe
    std::vector<AnimationData> animations;
    std::vector<TrackData> tracks;
};

struct LayoutData {
    NodeData root;
    std::optional<TimelineData> timeline;
};

} // namespace engine::ui
