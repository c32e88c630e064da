#pragma once
// A painting canvas: a node owning a fixed-size render texture (its child, shown centred on the
// node's position) and a brush (`Scribble`) that stamps into it. Painting positions are world
// coordinates, as touches deliver them; canvas coordinates run from (0, 0) to the canvas size
// over the shown picture. Targets added by path are kept (retained) until the canvas goes.

#include "component/scribble/Scribble.h"

#include "engine/base/Map.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class ScribbleNode : public engine::Node {
public:
    static ScribbleNode* create(const engine::Size& size);

    virtual void paint(engine::Sprite* sprite);
    virtual void paint(const std::string& imagePath);
    virtual void paint(const engine::Vec2& point);
    virtual void paint(const engine::Vec2& from, const engine::Vec2& to);
    virtual void paint(const std::vector<engine::Vec2>& points);
    // False when the canvas texture cannot be made.
    virtual bool init(const engine::Size& size);

    Scribble* getScribble() const { return _scribble.get(); }
    engine::RenderTexture* getCanvas() const { return _canvas; }
    const engine::Size& getCanvasSize() const { return _canvasSize; }

    // Loads the brush picture (scaled into a baked texture when scale is not 1) and sets the
    // type. False, with the brush unchanged, for an empty path, a missing picture or a scale
    // that gives no pixels.
    bool useBrush(const std::string& brushPath, Scribble::BrushType type, float scale = 1.f);
    bool useBrush(Scribble::BrushType type);
    // Keeps the picture as a target sprite centred at `point` (canvas coordinates; default the
    // canvas centre); a path used before keeps its sprite and position. False for a missing
    // picture.
    bool addTarget(const std::string& path, const engine::Vec2& point);
    bool addTarget(const std::string& path);
    virtual bool useTarget(const std::string& path, const engine::Vec2& point);
    virtual bool useTarget(const std::string& path);
    virtual bool useTarget(engine::Sprite* target, const engine::Vec2& point);
    virtual bool useTarget(engine::Sprite* target);
    // Transparent again, shown white and opaque.
    bool resetCanvas();
    bool setBrushSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    void setAntiAliasingBrush(bool antiAliasing);
    void antiAliasing();
    void disAntiAliasing();

protected:
    ScribbleNode();
    // For the variants: their own brush in place of the plain one.
    explicit ScribbleNode(std::unique_ptr<Scribble> scribble);
    ~ScribbleNode() override;

private:
    engine::Map<std::string, engine::Sprite*> _targets;
    engine::RenderTexture* _canvas = nullptr;
    engine::Size _canvasSize;
    std::unique_ptr<Scribble> _scribble;
};
