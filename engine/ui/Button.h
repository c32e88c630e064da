/*
 * Declares a widget whose pictures and title are protected child nodes reached through plain
 * pointers that hold no reference themselves. Widget drives its look through the overridden size
 * and press hooks, while callers supply pictures, size and title.
 */
#pragma once
// A push button: normal, pressed and disabled pictures (a missing pressed picture zooms the
// normal one while pressed), and an optional title text in its middle.

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
class Sprite;
}

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    // Only the normal picture is needed; the others may be "".
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    // The three loaders return false for an empty name or a failed load; the stored file name then
    // stays that of the last picture that loaded.
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }

    // Extra scale while pressed (0.1 = 10 % larger) when there is no pressed picture.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }
    // Only stored: it counts from the next time the pictures are fitted, as does the zoom scale.
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& font);
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // Null until there is a title text. Changing the font or its size replaces the label, so fetch
    // it again instead of keeping the pointer.
    Label* getTitleRenderer() const { return _title; }

    void setContentSize(const Size& size) override;
    // True returns to the normal picture's size at once; false keeps the current size.
    void ignoreContentAdaptWithSize(bool ignore);

    Sprite* getNormalRenderer() const { return _normal; }
    Sprite* getPressedRenderer() const { return _pressed; }
    Sprite* getDisabledRenderer() const { return _disabled; }

protected:
    Button() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTitle();

    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    std::string _normalFile, _pressedFile, _disabledFile;
    // Set by the first successful load; they decide whether the normal picture must stand in.
    bool _hasPressed = false;
    bool _hasDisabled = false;
    // True while the content size follows the normal picture.
    bool _ignoreSize = true;
    float _zoomScale = 0.1f;
    bool _pressedActionEnabled = true;
    std::string _titleText;
    std::string _titleFont;
    float _titleFontSize = 24.f;
    Color3B _titleColor = Color3B::WHITE;
};

} // namespace engine::ui
