/*
 * Numbers the nodes of a tree in draw order by a recursive walk, then ranks two nodes by global z
 * and by that number, both descending.
 */
#include "engine/event/SceneGraphOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

void SceneGraphOrder::build(Node* root)
{
    _visitIndex.clear();
    _next = 0;
    if (root) visit(root);
}

void SceneGraphOrder::visit(Node* node)
{
    // A sorted copy: the dispatcher must not reorder the tree it walks (the next visit sorts).
    std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    size_t i = 0;
    // Children at local z -1, 0 and 2 are numbered in the order -1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(children[i]);
    }
    _visitIndex[node] = _next++;
    for (; i < children.size(); ++i) {
        visit(children[i]);
    }
}

bool SceneGraphOrder::before(const Node* a, const Node* b) const
{
    if (a->getGlobalZOrder() != b->getGlobalZOrder()) return a->getGlobalZOrder() > b->getGlobalZOrder();
    // at throws for a node outside the tree last built, so callers check contains first.
    return _visitIndex.at(a) > _visitIndex.at(b);
}

} // namespace engine
