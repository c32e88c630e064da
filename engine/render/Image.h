#pragma once
// Pictures in memory as RGBA8888, row 0 at the top. PNG and JPEG files decode with the alpha
// premultiplied into the colour (JPEG is opaque); saving writes PNG with alpha or JPEG as RGB,
// chosen by the file's suffix.

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image : public Ref {
public:
    // An empty image; fill it with one of the init functions.
    static Image* create();

    // PNG or JPEG by content; a relative path goes through the file search paths.
    // Missing or corrupt: one log line naming the file, false.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, size_t dataLen);
    // Raw RGBA8888 pixels (bitsPerComponent must be 8), top row first.
    bool initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                         int bitsPerComponent, bool premultiplied);
    // The same, taking over `pixels` (width * height * 4 bytes) instead of copying them: a
    // frame read back for saving is then held once, not twice.
    bool initWithPixels(std::vector<unsigned char>&& pixels, int width, int height, bool premultiplied);

    unsigned char* getData() { return _data.empty() ? nullptr : _data.data(); }
    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Every image is RGBA8888 in memory: 32 bits per pixel (0 while empty), alpha in byte 3.
    int getBitsPerPixel() const { return _data.empty() ? 0 : 32; }
    // Whether the source carried alpha (PNG with an alpha channel or a transparent colour, raw
    // data); false for JPEG and opaque PNG, whose alpha bytes are all 255.
    bool hasAlpha() const { return _hasAlpha; }
    const std::string& getFilePath() const { return _filePath; }

    // ".png" keeps alpha unless isToRGB; ".jpg"/".jpeg" always drops it. Premultiplied pixels
    // are divided back out first, since both formats store straight colour. False on failure.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

protected:
    // The texture cache decodes on a worker thread, where the autorelease pool is off limits.
    friend class TextureCache;
    Image() = default;
    bool init() { return true; }

private:
    bool decodePng(const unsigned char* data, size_t len, const std::string& name);
    bool decodeJpeg(const unsigned char* data, size_t len, const std::string& name);
    bool savePng(const std::string& path, bool rgb) const;
    bool saveJpeg(const std::string& path) const;
    // Row y with straight (not premultiplied) colour, as RGB or RGBA, into `out`.
    void straightRow(int y, bool rgb, unsigned char* out) const;

    std::vector<unsigned char> _data;
    int _width = 0;
    int _height = 0;
    bool _premultiplied = false;
    bool _hasAlpha = false;
    std::string _filePath;
};

} // namespace engine
