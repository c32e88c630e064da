#pragma once
// A hue, saturation and brightness shift of a picture, worked in integers on its RGBA8 pixels:
// hue in degrees, saturation and brightness in percent. Pure black pixels and alpha never
// change; grey pixels take the brightness only.

namespace engine {
class Image;
}

class ImageColorShift {
public:
    // A new image (autoreleased, straight alpha) with the shifted pixels; with no shift at all
    // an unchanged copy. Null (one log line) for an image without pixel data.
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);

    // One pixel's colour channels through the same shift (alpha a is only read).
    static void shiftPixel(unsigned char* rgb, unsigned char a, int hue, int saturation, int brightness);
};
