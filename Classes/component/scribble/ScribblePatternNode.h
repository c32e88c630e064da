#pragma once
// A canvas whose brush paints only where a pattern picture has the chosen colour (colouring a
// picture region by region). Keeps the pattern's decoded pixels for colour look-ups by the
// caller (ScribbleUtil::getColor). Shown with premultiplied blending.

#include "component/scribble/ScribbleNode.h"
#include "component/scribble/ScribblePattern.h"

namespace engine {
class Image;
}

class ScribblePatternNode : public ScribbleNode {
public:
    static ScribblePatternNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The picture (sampled nearest) becomes the pattern, centred at `point` (default the
    // canvas centre), and its pixels are kept. False, with the old pattern kept, for a missing
    // or undecodable picture.
    bool setPattern(const std::string& path, const engine::Vec2& point);
    bool setPattern(const std::string& path);
    // On the 0..255 scale.
    void setTolerance(int tolerance);
    bool setPatternColor(const engine::Color4F& colour);
    using ScribbleNode::useTarget;
    bool useTarget(const engine::Color4F& colour);

    ScribblePattern* getScribble() const { return static_cast<ScribblePattern*>(ScribbleNode::getScribble()); }
    engine::Image* getPatternImage() const { return _patternImage; }

protected:
    ScribblePatternNode();
    ~ScribblePatternNode() override;

private:
    engine::Image* _patternImage = nullptr;
};
