#pragma once
// A widget showing one picture, sized to the picture unless a size was set.

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    // A missing picture gives an empty image view (and a log line), not null.
    static ImageView* create(const std::string& file);
    bool init() override;

    // False (and a log line) when the picture cannot be loaded; the old picture stays.
    bool loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return _file; }
    Sprite* getRenderer() const { return _renderer; }
    // True: the size follows the picture (the default until setContentSize is called).
    void ignoreContentAdaptWithSize(bool ignore);

    void setContentSize(const Size& size) override;

protected:
    ImageView() = default;
    void onSizeChanged() override;

    std::string _file;
    Sprite* _renderer = nullptr;
    bool _ignoreSize = true;
};

} // namespace engine::ui
