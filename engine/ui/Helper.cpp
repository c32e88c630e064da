#include "engine/ui/Helper.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

void Helper::doLayout(Node* node)
{
    if (!node) return;
    // A copy: a layout change must not invalidate the walk.
    const Vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (LayoutComponent* layout = LayoutComponent::find(child)) layout->refreshLayout();
        doLayout(child);
    }
}

Node* Helper::seekNodeByName(Node* root, const std::string& name)
{
    return root ? root->findNodeByName(name) : nullptr;
}

} // namespace engine::ui
