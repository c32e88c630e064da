#pragma once
// Comparing the tours' screenshots: how much of a frame is unlike its first pixel (0 for a
// blank frame) and how much of two frames of one size differs.

namespace engine {
class Image;
}

// Of the pixels of two frames of one size, the share that differ (any channel by more than 8).
double differingShare(const engine::Image& a, const engine::Image& b);
// The share of pixels that differ from the frame's first pixel: 0 for a blank frame.
double unlikeFirstPixelShare(const engine::Image& image);
