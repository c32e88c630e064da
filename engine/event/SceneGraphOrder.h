#pragma once
// The touch order of the nodes of a tree: the reverse of the order they are drawn in.

#include <cstddef>
#include <unordered_map>

namespace engine {

class Node;

class SceneGraphOrder {
public:
    // Walks `root` as a visit does: children below local z 0 first, then the node, then the
    // rest, children ordered by local z and then arrival.
    void build(Node* root);
    bool contains(const Node* node) const { return _visitIndex.count(node) != 0; }
    // True when `a` is asked before `b`: higher global z first, then the later visited.
    bool before(const Node* a, const Node* b) const;

private:
    void visit(Node* node);

    std::unordered_map<const Node*, size_t> _visitIndex;
    size_t _next = 0;
};

} // namespace engine
