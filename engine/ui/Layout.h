#pragma once
// A panel widget: an optional solid background colour or stretched background picture,
// optional clipping of its children to its rectangle (scissor), and a layout pass over its
// children's layout parameters whenever its size changes.

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class LayerColor;
class Sprite;
}

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }
    // A picture stretched over the panel; false (and a log line) when it cannot be loaded.
    bool setBackGroundImage(const std::string& file);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return _backgroundFile; }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    // The children are laid out again before the next draw.
    void requestDoLayout() { _layoutDirty = true; }
    void forceDoLayout();

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    Layout() = default;
    void onSizeChanged() override;
    void updateBackground();
    // The panel's rectangle in world (design) space, for the scissor.
    Rect getWorldRect(const Mat4& transform) const;

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    uint8_t _backgroundOpacity = 255;
    std::string _backgroundFile;
    LayerColor* _colorRenderer = nullptr;
    Sprite* _imageRenderer = nullptr;
    bool _clippingEnabled = false;
    bool _layoutDirty = true;
};

} // namespace engine::ui
