// Feeds arbitrary bytes to the text rasteriser as a font file, then lays out and draws a few
// lines in it at a size and in a box taken from the input's first bytes.
#include "FuzzSupport.h"

#include "engine/base/Size.h"
#include "engine/render/FontRasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    if (size < 3) return 0;
    const float pixelSize = float(data[0]);
    const engine::Size box(float(data[1]) * 2.f, float(data[2]));
    std::string path = fuzz::writeInput("font.ttf", data + 3, size - 3);
    engine::TextBitmap bitmap;
    engine::FontRasterizer::render(path, pixelSize, "Hello, Wo\xC3\xB6rld!\n\xE2\x9D\xA4 0123", box,
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER,
                                   bitmap);
    engine::FontRasterizer::forgetFont(path);
    return 0;
}
