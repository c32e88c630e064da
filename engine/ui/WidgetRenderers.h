#pragma once
// Shared steps of the widgets' picture renderers: loading a picture into a sprite with one
// log line when it is missing, and stretching a sprite over a widget's rectangle.

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui::renderers {

// Gives the sprite the whole picture; false and one log line when it cannot be loaded.
bool loadPicture(Sprite* sprite, const std::string& file, const char* role, const std::string& widget);
// Centres the sprite in a rectangle of `size` and scales it to cover it exactly (a sprite
// without a picture is left alone). `zoom` multiplies the scale (pressed buttons).
void fit(Sprite* sprite, const Size& size, float zoom = 1.f);

} // namespace engine::ui::renderers
