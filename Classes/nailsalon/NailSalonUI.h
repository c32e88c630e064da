#pragma once
// What the nail salon's two screens share on screen: their common pictures and sounds, and the
// buttons they stand in the top right corner.

#include "util/WidgetEvents.h"

#include <functional>

class WBLayer;

namespace engine::ui {
class Button;
}

namespace nailui {

inline constexpr const char* kButtonSound = "sounds/ui/button_common2.mp3";
inline constexpr const char* kSelectSound = "sounds/tools/select7.mp3";
inline constexpr const char* kSelectionFrame = "content/border_.png";
inline constexpr const char* kBigBrush = "content/brush_solid/solid_brush_48.png";
inline constexpr const char* kSmallBrush = "content/brush_solid/solid_brush_20.png";
inline constexpr int kButtonBarZ = 101;

// A button of that picture and name in the screen's UI layer (z 0), `fromTop` plus its own
// height below the top edge and 10 from the right one, reporting to `onTouch`. Null, with a log
// line, when the picture does not load.
engine::ui::Button* addCornerButton(WBLayer* screen, const char* picture, const char* name, float fromTop,
                                    std::function<void(engine::Ref*, TouchEventType)> onTouch);

} // namespace nailui
