#pragma once
// Reads the JSON text of a layout file into LayoutData. It never throws and never crashes on
// bad input: malformed JSON gives null with one log line naming the file; a node of an
// unknown type is skipped (with its subtree) and logged; a field of the wrong kind is logged
// and ignored.

#include "engine/ui/LayoutData.h"

#include <memory>
#include <string>

namespace engine::ui {

class LayoutReader {
public:
    // `fileName` only names the file in log lines.
    static std::unique_ptr<LayoutData> parse(const std::string& text, const std::string& fileName);

    // The node types a layout may hold.
    static bool isKnownNodeType(const std::string& type);

    // Deeper node trees are cut off (logged) so hostile files cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
};

} // namespace engine::ui
