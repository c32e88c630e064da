#pragma once
// Loads layout files (JSON at the game's ".csb" paths, see docs/formats.md) into node trees
// of widgets and sprites, and their timelines. A missing or malformed file logs one line and
// gives null; a bad node is skipped with a log line and the rest of the tree still loads.

#include <string>

namespace engine {

class ActionTimeline;
class Node;

namespace ui {
struct LayoutData;
}

class CSLoader {
public:
    // The layout's root with its subtree, autoreleased; null when the file cannot be read.
    // Size it (e.g. to the visible size) and run ui::Helper::doLayout on it.
    static Node* createNode(const std::string& file);
    // The file's timeline, autoreleased, to be run on the root from createNode; null when the
    // file cannot be read or has no timeline.
    static ActionTimeline* createTimeline(const std::string& file);

    // Builds a tree from parsed data; `file` names the layout in log lines.
    static Node* createNode(const ui::LayoutData& data, const std::string& file);

    // Nested layouts deeper than this (or nesting themselves) are refused with a log line.
    static constexpr int kMaxNesting = 8;
};

} // namespace engine
