#pragma once
// Comparing the runner's screenshots: how much of one frame differs from another, and how
// much of a frame differs from its first pixel (0 for a blank frame).

#include "engine/render/Image.h"

#include <cstdlib>
#include <cstring>

namespace shots {

// Of the pixels of two frames of one size, the share that differ (any channel by more than 8).
inline double differingShare(const engine::Image& a, const engine::Image& b)
{
    size_t pixels = static_cast<size_t>(a.getWidth()) * a.getHeight();
    int channels = static_cast<int>(a.getDataLen() / pixels);
    size_t differing = 0;
    for (size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < channels && c < 3; ++c) {
            if (std::abs(a.getData()[i * channels + c] - b.getData()[i * channels + c]) > 8) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

// The share of pixels that differ from the frame's first pixel: 0 for a blank frame.
inline double unlikeFirstPixelShare(const engine::Image& image)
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

} // namespace shots
