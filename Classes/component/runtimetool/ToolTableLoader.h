#pragma once
// The tool loader the make-up and spa module layers share: one Tool per data row of a CSV tool
// table, its effects and logic named by the row, placed on a new ToolPageControl and registered
// with the tool manager (which must already be registered in the scene).

#include "component/runtimetool/ToolPageControl.h"

#include "engine/base/Vec2.h"

#include <functional>
#include <string>

class CSVParse;
class Tool;

namespace engine {
class Node;
}

class ToolTableLoader {
public:
    using ToolAddedHook = std::function<void(Tool*)>;

    // Reads the table at csvPath (columns found by name) and returns the pager holding its
    // tools; a table that is missing or has no data rows gives an empty pager (and one log line
    // naming the file). model becomes every tool's ToolBean target; pageChange is the pager's
    // page callback; toolAdded runs for each new tool after it is registered. The layer keeps
    // the pager and its getCurPageIndex() (1 after loading); the scene adds it to its layout.
    static ToolPageControl* loadTools(const std::string& csvPath, float pagerHeight, float marginBottom,
                                      engine::Node* model, const ToolPageControl::PageCallback& pageChange,
                                      const ToolAddedHook& toolAdded);

    // A tool made from the row's picture, point, effect and logic cells (no tag); null (logged
    // by Tool) when its pictures do not load.
    static Tool* createTool(const CSVParse& table, int row);
    // A point cell: two comma-separated numbers in braces ("{0.5,0.2}"); (0, 0) when empty or
    // malformed.
    static engine::Vec2 parsePoint(const std::string& cell);
    // The leading integer of a cell, as atoi reads it; 0 when it has none.
    static int parseInt(const std::string& cell);
};
