#pragma once
// Lays out and rasterises text with FreeType into an 8-bit coverage bitmap (row 0 at the top):
// lines split at '\n', UTF-8, aligned in a box. Faces are loaded once per font file and shared.

#include "engine/base/Size.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage; // width * height, top row first
};

class FontRasterizer {
public:
    // Whether FreeType can open the font file (cached; a failure logs one line per file).
    static bool canLoad(const std::string& fontPath);
    // Drops what is kept of that font file (it changed on disk); the next use reads it again.
    static void forgetFont(const std::string& fontPath);
    // Lays out `text` at `pixelSize` in a box of `dimensions` (0 = fit the text).
    // False when the font cannot be used.
    static bool render(const std::string& fontPath, float pixelSize, const std::string& text,
                       const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign,
                       TextBitmap& out);
};

} // namespace engine
