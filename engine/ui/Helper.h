#pragma once
// Widget-tree helpers: the layout pass and typed lookups by name.

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Helper {
public:
    // Applies every child's layout component against its parent, depth first, so a child
    // sized by percent lays out its own children against its new size. Call it after setting
    // the root's content size (to the visible size, for a screen).
    static void doLayout(Node* node);

    // Depth-first first match of the name, the node itself included.
    static Node* seekNodeByName(Node* root, const std::string& name);
    template <typename T>
    static T* seekByName(Node* root, const std::string& name)
    {
        return dynamic_cast<T*>(seekNodeByName(root, name));
    }
};

} // namespace engine::ui
