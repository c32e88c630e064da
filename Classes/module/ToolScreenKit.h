#pragma once
// What the pager screens (the spa, the make-up table) share in their set-up: the tool manager
// started afresh for the screen, and the tool pager placed on the dressing table.

namespace engine {
class Node;
} // namespace engine

class ToolPageControl;

namespace toolscreen {

// Starts the tool manager afresh for a new screen: no tools, no callbacks, touches taken on
// `stage` at z 49 (the tools' own layer).
void resetToolManager(engine::Node* stage);

// Puts the tool pager on the dressing table "make_table" under `root` (z 50), centred at its
// bottom on any screen width, at `page` with the two page dots. Without the table the pager is
// left out and `screen`'s layout `layout` is named in the log; false then.
bool placePagerOnTable(ToolPageControl* pager, engine::Node* root, int page, const char* screen, const char* layout);

} // namespace toolscreen
