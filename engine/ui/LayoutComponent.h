#pragma once
// How a node places and sizes itself inside its parent: pinned to an edge with a margin, at a
// percent of the parent's size, or stretched between two edges. Held as a component on any
// node (widgets reach it as their layout parameter) and applied by Helper::doLayout.

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Margin.h"

namespace engine {
class Node;
}

namespace engine::ui {

class LayoutComponent : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "__ui_layout";

    enum class Horizontal { NONE, LEFT, RIGHT, CENTER };
    enum class Vertical { NONE, BOTTOM, TOP, CENTER };

    static LayoutComponent* create();
    // The node's layout component, made and added on first use.
    static LayoutComponent* bindLayoutComponent(Node* node);
    static LayoutComponent* find(const Node* node);

    void setHorizontalEdge(Horizontal edge) { _horizontal = edge; }
    Horizontal getHorizontalEdge() const { return _horizontal; }
    void setVerticalEdge(Vertical edge) { _vertical = edge; }
    Vertical getVerticalEdge() const { return _vertical; }

    const Margin& getMargin() const { return _margin; }
    void setMargin(const Margin& margin) { _margin = margin; }
    void setLeftMargin(float v) { _margin.left = v; }
    void setRightMargin(float v) { _margin.right = v; }
    void setTopMargin(float v) { _margin.top = v; }
    void setBottomMargin(float v) { _margin.bottom = v; }

    // Position of the anchor as a fraction of the parent's size (CENTER edges).
    void setPositionPercent(const Vec2& percent) { _positionPercent = percent; }
    const Vec2& getPositionPercent() const { return _positionPercent; }

    void setPercentWidth(float percent) { _percentWidth = percent; _usePercentWidth = true; }
    void setPercentHeight(float percent) { _percentHeight = percent; _usePercentHeight = true; }
    bool isPercentWidthEnabled() const { return _usePercentWidth; }
    bool isPercentHeightEnabled() const { return _usePercentHeight; }
    // Between the left and right (bottom and top) margins.
    void setStretchWidthEnabled(bool on) { _stretchWidth = on; }
    void setStretchHeightEnabled(bool on) { _stretchHeight = on; }
    bool isStretchWidthEnabled() const { return _stretchWidth; }
    bool isStretchHeightEnabled() const { return _stretchHeight; }

    // Sizes and places the owner against its parent's content size.
    void refreshLayout();

private:
    LayoutComponent() = default;

    Horizontal _horizontal = Horizontal::NONE;
    Vertical _vertical = Vertical::NONE;
    Margin _margin;
    Vec2 _positionPercent;
    float _percentWidth = 1.f;
    float _percentHeight = 1.f;
    bool _usePercentWidth = false;
    bool _usePercentHeight = false;
    bool _stretchWidth = false;
    bool _stretchHeight = false;
};

} // namespace engine::ui
