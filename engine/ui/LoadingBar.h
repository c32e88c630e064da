#pragma once
// A progress bar: a picture shown from one end up to a percent of its width.

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };  // the end the bar grows from

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0.f);
    bool init() override;

    bool loadTexture(const std::string& file);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    void setContentSize(const Size& size) override;
    Sprite* getRenderer() const { return _renderer; }

protected:
    LoadingBar() = default;
    void onSizeChanged() override;
    void updateBar();

    Sprite* _renderer = nullptr;
    Rect _fullRect;
    float _percent = 100.f;
    Direction _direction = Direction::LEFT;
    bool _ignoreSize = true;
};

} // namespace engine::ui
