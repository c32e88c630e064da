/*
 * Shifts the colours of an RGBA8 picture pixel by pixel in integer arithmetic, leaving the source
 * image as it was. imageWithHSB checks the byte count, copies the pixels, runs shiftPixel over the
 * copy and gives it to a new Image. Within a pixel the order is hue, then saturation, then
 * brightness. Turning the hue puts the same largest and smallest values back on other channels, so
 * the lightness and saturation measured beforehand still hold for the saturation step.
 */
#include "util/ImageColorShift.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace engine;

namespace {
const char* kTag = "ImageColorShift";

int clampByte(int v) { return std::min(255, std::max(0, v)); }

// The hue turned by `hue` degrees, given the pixel's largest, smallest and lightness.
void rotateHue(int& r, int& g, int& b, int hue, int max, int min, int delta, int lightness, int saturation)
{
    int h;
    if (r >= g && r >= b) {
        h = (g - b) * 60 / delta;
    } else if (g >= b) {
        h = (b - r) * 60 / delta + 120;
    } else {
        h = (r - g) * 60 / delta + 240;
    }
    h += hue;
    // Any shift, and a negative hue of the pixel itself, comes back into 0..360.
    if (h < 0 || h > 360) {
        h %= 360;
        if (h < 0) h += 360;
    }
    // The sector decides which channels get max, mid and min; f is how far the middle one has
    // climbed, mirrored in odd sectors, where it falls. For 200,100,50 turned by 120 degrees: h =
    // 20 + 120 = 140, sector 2, f = 20, scaled to 85, moved by saturation 153 to 102 and by
    // lightness 125 to 100, which gives 50,200,100.
    const int sector = h / 60;
    int f = h % 60;
    if (sector % 2 == 1) f = 60 - f;
    f = (f * 255 + 30) / 60;
    int mid = f - (255 - saturation) * (f - 128) / 255;
    const int d = lightness - 128;
    if (d > 0) {
        mid += (d * (255 - mid) + 64) / 128;
    } else if (d < 0) {
        mid += d * mid / 128;
    }
    mid = clampByte(mid);
    switch (sector) {
    case 1: r = mid, g = max, b = min; break;
    case 2: r = min, g = max, b = mid; break;
    case 3: r = min, g = mid, b = max; break;
    case 4: r = mid, g = min, b = max; break;
    case 5: r = max, g = min, b = mid; break;
    default: r = max, g = mid, b = min; break; // sectors 0 and 6 (a hue of 360)
    }
}
} // namespace

void ImageColorShift::shiftPixel(unsigned char* rgb, unsigned char a, int hue, int saturation, int brightness)
{
    int r = rgb[0], g = rgb[1], b = rgb[2];
    if (r == 0 && g == 0 && b == 0) return;
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int delta = max - min;
    if (delta != 0) {
        const int sum = max + min;
        const int lightness = sum / 2;
        // At least 1 here, since delta is at least 1 and the divisor at most 255; the division by
        // current below relies on it.
        const int current = lightness < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);
        if (hue != 0) rotateHue(r, g, b, hue, max, min, delta, lightness, current);
        int s = saturation * 255 / 100;
        if (s != 0) {
            // Turns s into a gain over 255 that stops at full saturation. At 50 percent s is 127;
            // for 200,100,50 current is 153, the sum passes 255, so s = 425 - 255 = 170 and the
            // channels spread around lightness 125 to 250,84,0.
            if (s > 0) s = s + current >= 255 ? 65025 / current - 255 : 65025 / (255 - s) - 255;
            r = clampByte(r + s * (r - lightness) / 255);
            g = clampByte(g + s * (g - lightness) / 255);
            b = clampByte(b + s * (b - lightness) / 255);
        }
    }
    const int bright = brightness * 255 / 100;
    for (int* c : {&r, &g, &b}) {
        if (bright > 0) {
            *c = clampByte(a * (bright * (255 - *c) / 255 + *c) / 255);
        } else if (bright < 0) {
            *c = clampByte(*c + bright * *c / 255);
        }
    }
    rgb[0] = static_cast<unsigned char>(r);
    rgb[1] = static_cast<unsigned char>(g);
    rgb[2] = static_cast<unsigned char>(b);
}

Image* ImageColorShift::imageWithHSB(Image* image, int hue, int saturation, int brightness)
{
    if (!image || !image->getData()) {
        LOGE(kTag, "Create PixelData error!");
        return nullptr;
    }
    const long length = static_cast<long>(image->getWidth()) * image->getHeight() * 4;
    // With any other length the four-byte steps below could run past the end or mix up the
    // channels.
    if (length <= 0 || static_cast<size_t>(length) != image->getDataLen()) {
        LOGE(kTag, "ImageColorShift: %s is not RGBA8 (%zu bytes for %dx%d)", image->getFilePath().c_str(),
             image->getDataLen(), image->getWidth(), image->getHeight());
        return nullptr;
    }
    LOGD(kTag, "lLen %ld", length);
    std::vector<unsigned char> pixels(image->getData(), image->getData() + length);
    if (hue != 0 || saturation != 0 || brightness != 0) {
        for (long i = 0; i < length; i += 4) shiftPixel(&pixels[static_cast<size_t>(i)], pixels[size_t(i + 3)], hue, saturation, brightness);
    }
    Image* result = Image::create();
    if (!result || !result->initWithPixels(std::move(pixels), image->getWidth(), image->getHeight(), false)) {
        LOGE(kTag, "Create PixelData error!");
        return nullptr;
    }
    return result;
}
