#pragma once
// A canvas whose brush paints only inside a shape picture, from a target picture or a flat
// colour (the nail canvas: polish inside the nail outline). The canvas is shown with
// premultiplied blending.

#include "component/scribble/ScribbleNode.h"
#include "component/scribble/ScribbleShape.h"

class ScribbleShapeNode : public ScribbleNode {
public:
    static ScribbleShapeNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The picture becomes the shape, centred at `point` (canvas coordinates; default the
    // canvas centre). False, with the old shape kept, for a missing picture.
    bool setShape(const std::string& path, const engine::Vec2& point);
    bool setShape(const std::string& path);
    // Paint this flat colour (components 0..1) inside the shape; useTarget switches back to
    // an image.
    bool useTargetColor(const engine::Color4F& colour);

    ScribbleShape* getScribble() const { return static_cast<ScribbleShape*>(ScribbleNode::getScribble()); }

protected:
    ScribbleShapeNode();
};
