// The hue, saturation and brightness shift on known pixels: turns of the hue with their
// wrap-around, saturation up and down, brightness on grey and translucent pixels, and what
// never changes (black, alpha, the source image).
#include "support/TestApp.h"

#include "util/ImageColorShift.h"

#include "engine/render/Image.h"

#include <array>
#include <vector>

using namespace engine;

namespace {

using Pixel = std::array<int, 4>;

// The pixels become a single row, 8 bits a channel, with colours not multiplied by alpha. Pixel i
// therefore starts at byte 4 * i, which pixelAt relies on.
Image* imageOf(const std::vector<Pixel>& pixels)
{
    std::vector<unsigned char> bytes;
    for (const Pixel& p : pixels) bytes.insert(bytes.end(), {(unsigned char)p[0], (unsigned char)p[1], (unsigned char)p[2], (unsigned char)p[3]});
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), static_cast<int>(pixels.size()), 1, 8, false);
    return image;
}

// There is no range check: i must be below the number of pixels, and the image must hold four
// bytes for each.
Pixel pixelAt(const Image* image, int i)
{
    const unsigned char* p = image->getData() + i * 4;
    return {p[0], p[1], p[2], p[3]};
}

// One row of the table: a pixel, the three shifts given to imageWithHSB, and the exact pixel
// expected. The hue is in degrees.
struct Shift {
    const char* what;
    Pixel in;
    int hue, saturation, brightness;
    Pixel out;
};

// In the saturation rows the middle between the highest and lowest channel stays at 150: 249 and
// 51 lie 99 from it, 176 and 124 lie 26 from it, against 50 before. In the translucent row, 191 is
// the opaque result, and 191 * 128 / 255, cut to a whole number, gives 95.
const Shift kShifts[] = {
    {"red turned 120 degrees is green", {255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
    {"red turned 240 degrees is blue", {255, 0, 0, 255}, 240, 0, 0, {0, 0, 255, 255}},
    {"red turned a whole turn stays red", {255, 0, 0, 255}, 360, 0, 0, {255, 0, 0, 255}},
    {"red turned back 120 degrees wraps to blue", {255, 0, 0, 255}, -120, 0, 0, {0, 0, 255, 255}},
    {"a turn past a whole one wraps (480 = 120)", {255, 0, 0, 255}, 480, 0, 0, {0, 255, 0, 255}},
    {"a turn back past a whole one wraps (-480 = 240)", {255, 0, 0, 255}, -480, 0, 0, {0, 0, 255, 255}},
    {"green turned back 120 degrees is red", {0, 255, 0, 255}, -120, 0, 0, {255, 0, 0, 255}},
    {"more saturation spreads the channels from the lightness", {200, 100, 100, 255}, 0, 50, 0, {249, 51, 51, 255}},
    {"less saturation draws them together", {200, 100, 100, 255}, 0, -50, 0, {176, 124, 124, 255}},
    {"grey takes no hue and no saturation", {128, 128, 128, 255}, 90, 50, 0, {128, 128, 128, 255}},
    {"brightening grey", {128, 128, 128, 255}, 0, 0, 50, {191, 191, 191, 255}},
    {"darkening grey", {128, 128, 128, 255}, 0, 0, -50, {65, 65, 65, 255}},
    {"brightening a translucent pixel weighs it by its alpha", {128, 128, 128, 128}, 0, 0, 50, {95, 95, 95, 128}},
    {"black never changes", {0, 0, 0, 255}, 120, 80, 60, {0, 0, 0, 255}},
    {"alpha never changes", {255, 0, 0, 77}, 120, 0, 0, {0, 255, 0, 77}},
};

class ImageColorShiftTest : public AppFixture {};

TEST_F(ImageColorShiftTest, KnownPixelsShiftAsTheTableSays)
{
    for (const Shift& shift : kShifts) {
        // Adds the row's description to a failure, as the expectations are the same lines for the
        // whole table.
        SCOPED_TRACE(shift.what);
        Image* source = imageOf({shift.in});
        Image* result = ImageColorShift::imageWithHSB(source, shift.hue, shift.saturation, shift.brightness);
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result, source);
        // The channels are compared without tolerance, so a change in rounding by one already
        // fails.
        EXPECT_EQ(pixelAt(result, 0), shift.out);
        EXPECT_EQ(pixelAt(source, 0), shift.in) << "the source keeps its pixels";
        EXPECT_FALSE(result->hasPremultipliedAlpha());
    }
}

TEST_F(ImageColorShiftTest, NoShiftGivesAnUnchangedCopyOfItsOwn)
{
    // An opaque, an empty and a translucent pixel. The last keeps 255 at alpha 40, so a zero shift
    // must not weigh colours by alpha as brightening does.
    Image* source = imageOf({{10, 200, 30, 255}, {0, 0, 0, 0}, {255, 255, 255, 40}});
    Image* copy = ImageColorShift::imageWithHSB(source, 0, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source) << "a caller may let the source go and keep the result";
    // Equal lengths are required first, so that the loop below reads within both images.
    ASSERT_EQ(copy->getDataLen(), source->getDataLen());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixelAt(copy, i), pixelAt(source, i));
}

TEST_F(ImageColorShiftTest, AnImageWithoutPixelsGivesNothingAndSaysSo)
{
    EXPECT_EQ(ImageColorShift::imageWithHSB(nullptr, 10, 0, 0), nullptr);
    // This image exists but was given no data, which is a different case from the null pointer
    // above.
    EXPECT_EQ(ImageColorShift::imageWithHSB(Image::create(), 10, 0, 0), nullptr);
    // One message for each of the two calls.
    EXPECT_EQ(logCount("Create PixelData error!"), 2);
}

} // namespace
