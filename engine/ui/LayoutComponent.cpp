/*
 * Sizes and places a node from its parent's content size, using the edges, margins and percents
 * stored in a component on that node. refreshLayout settles the size first, because the position
 * depends on it. A parent must have its final size before its children are refreshed, which the
 * parent-first walk of Helper::doLayout provides.
 */
#include "engine/ui/LayoutComponent.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <new>

namespace engine::ui {

LayoutComponent* LayoutComponent::create()
{
    auto* component = new (std::nothrow) LayoutComponent();
    if (!autoreleaseOrDelete(component, component && component->init())) return nullptr;
    // find() looks the component up by this name; without it bindLayoutComponent would miss the
    // existing one.
    component->setName(COMPONENT_NAME);
    return component;
}

LayoutComponent* LayoutComponent::find(const Node* node)
{
    return node ? dynamic_cast<LayoutComponent*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node)
{
    if (!node) return nullptr;
    if (LayoutComponent* existing = find(node)) return existing;
    LayoutComponent* component = create();
    if (component && !node->addComponent(component)) return nullptr;
    return component;
}

void LayoutComponent::refreshLayout()
{
    Node* owner = getOwner();
    if (!owner || !owner->getParent()) return;
    const Size parent = owner->getParent()->getContentSize();
    Size size = owner->getContentSize();

    // Stretching wins over a percent width and works only from a LEFT edge. A parent 400 wide with
    // margins 10 and 30 gives 360; margins wider than the parent give 0.
    if (_stretchWidth && _horizontal == Horizontal::LEFT) {
        size.width = std::fmax(0.f, parent.width - _margin.left - _margin.right);
    } else if (_usePercentWidth) {
        size.width = parent.width * _percentWidth;
    }
    if (_stretchHeight && _vertical == Vertical::BOTTOM) {
        size.height = std::fmax(0.f, parent.height - _margin.bottom - _margin.top);
    } else if (_usePercentHeight) {
        size.height = parent.height * _percentHeight;
    }
    if (size != owner->getContentSize()) owner->setContentSize(size);

    // Edges measure the node's drawn extent, so a scaled node keeps its visible margin.
    const Vec2 anchor = owner->getAnchorPoint();
    const float w = size.width * std::fabs(owner->getScaleX());
    const float h = size.height * std::fabs(owner->getScaleY());
    Vec2 position = owner->getPosition();
    switch (_horizontal) {
    // The position is that of the anchor, so its share of the width is added: margin 10, drawn
    // width 200 and anchor 0.5 give x = 110, leaving the left side at 10.
    case Horizontal::LEFT: position.x = _margin.left + w * anchor.x; break;
    case Horizontal::RIGHT: position.x = parent.width - _margin.right - w * (1.f - anchor.x); break;
    case Horizontal::CENTER: position.x = parent.width * _positionPercent.x; break;
    case Horizontal::NONE: break;
    }
    switch (_vertical) {
    case Vertical::BOTTOM: position.y = _margin.bottom + h * anchor.y; break;
    case Vertical::TOP: position.y = parent.height - _margin.top - h * (1.f - anchor.y); break;
    case Vertical::CENTER: position.y = parent.height * _positionPercent.y; break;
    case Vertical::NONE: break;
    }
    if (position != owner->getPosition()) owner->setPosition(position);
}

} // namespace engine::ui
