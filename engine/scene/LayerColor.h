#pragma once
// A layer filled with one colour (and opacity). Like every layer its position is its
// bottom-left corner; the default size is the design area.

#include "engine/render/TrianglesCommand.h"
#include "engine/render/VertexTypes.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    void updateColor() override;

    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F _verts[4];
    TrianglesCommand _command;
};

} // namespace engine
