/*
 * Measures how much two screenshots differ and whether a single one shows anything at all, both as
 * shares of pixels from 0 to 1. expectEachShotNew applies these measures to a tour's shots in the
 * order given, holding each against the one before it.
 */
#include "ShotCompare.h"

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace engine;

// Both images must have the same size and channel count, because b is read at offsets worked out
// from a, and the rectangle must lie inside them. Channels follow from the data length: 2457600
// bytes for 640 by 960 pixels give 4.
double differingShareIn(const Image& a, const Image& b, int left, int top, int width, int height)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    if (pixels == 0) return 0.0;
    const int channels = static_cast<int>(a.getDataLen() / (static_cast<size_t>(a.getWidth()) * a.getHeight()));
    size_t differing = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const size_t at = (static_cast<size_t>(y) * a.getWidth() + x) * channels;
            // At most three channels are compared, so a difference in alpha alone does not count.
            for (int c = 0; c < channels && c < 3; ++c) {
                // A channel may be off by up to 8 of 255 without counting, and the break counts a
                // pixel once however many channels differ.
                if (std::abs(a.getData()[at + c] - b.getData()[at + c]) > 8) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

double differingShare(const Image& a, const Image& b)
{
    return differingShareIn(a, b, 0, 0, a.getWidth(), a.getHeight());
}

// Counts pixels whose first three bytes are not exactly those of pixel 0, so a frame of one flat
// colour gives 0.
double unlikeFirstPixelShare(const Image& image)
{
    size_t pixels = static_cast<size_t>(image.getWidth()) * image.getHeight();
    int channels = static_cast<int>(image.getDataLen() / pixels);
    size_t unlike = 0;
    for (size_t i = 1; i < pixels; ++i) {
        if (std::memcmp(image.getData() + i * channels, image.getData(), 3) != 0) {
            ++unlike;
        }
    }
    return static_cast<double>(unlike) / static_cast<double>(pixels);
}

void expectEachShotNew(const std::string& dir, const std::vector<std::string>& shots, double minChange)
{
    RefPtr<Image> previous;
    for (const std::string& shot : shots) {
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(dir + "/" + shot)) << shot;
        ASSERT_EQ(image->getWidth(), 640) << shot;
        ASSERT_EQ(image->getHeight(), 960) << shot;
        // At 640 by 960 this asks for more than 6144 of the 614400 pixels to differ from the
        // first.
        EXPECT_GT(unlikeFirstPixelShare(*image), 0.01) << shot << " is a blank frame";
        // The first shot has nothing before it and is checked only for size and blankness.
        if (previous) {
            EXPECT_GT(differingShare(*previous, *image), minChange) << shot << " shows the same as the shot before it";
        }
        previous = image;
    }
}
