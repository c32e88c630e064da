#pragma once
// Turns one parsed node description into an engine node (widget, sprite, plain node or a
// nested layout) with its properties, layout edges, components and children.

#include "engine/ui/LayoutData.h"

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class LayoutBuilder {
public:
    explicit LayoutBuilder(const std::string& file) : _file(file) {}
    // Null (logged) when the node cannot be made; its subtree is then skipped.
    Node* build(const NodeData& data);

private:
    Node* make(const NodeData& data);
    void applyCommon(Node* node, const NodeData& data);
    void applyPictures(Node* node, const NodeData& data);
    void applyWidget(Node* node, const NodeData& data);
    void applyEdges(Node* node, const LayoutEdgesData& edges);
    void addComponents(Node* node, const NodeData& data);
    // The picture of that role when the file exists; "" (logged) otherwise.
    std::string picture(const NodeData& data, const char* role);
    std::string label(const NodeData& data) const;

    const std::string& _file;
};

} // namespace engine::ui
