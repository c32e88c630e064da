#pragma once
// A two-state box: background, selected background and a cross shown while selected. A tap
// flips the state first and then tells the event callback (SELECTED 0 / UNSELECTED 1);
// setSelected changes the state silently.

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // "" leaves a picture out.
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross);
    bool loadTextureBackGround(const std::string& file);
    bool loadTextureBackGroundSelected(const std::string& file);
    bool loadTextureFrontCross(const std::string& file);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(const ccCheckBoxCallback& callback) { _eventCallback = callback; }

    void setContentSize(const Size& size) override;

    Sprite* getBackGroundRenderer() const { return _background; }
    Sprite* getBackGroundSelectedRenderer() const { return _backgroundSelected; }
    Sprite* getFrontCrossRenderer() const { return _cross; }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    Sprite* _background = nullptr;
    Sprite* _backgroundSelected = nullptr;
    Sprite* _cross = nullptr;
    bool _hasBackgroundSelected = false;
    bool _selected = false;
    bool _ignoreSize = true;
    ccCheckBoxCallback _eventCallback;
};

} // namespace engine::ui
