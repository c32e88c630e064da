#pragma once
// Comparing a tour's screenshots: how much of a frame shows anything, and how much two frames
// of one size differ.

namespace engine {
class Image;
}

// Of the pixels of two frames of one size, the share that differ (any channel by more than 8).
double differingShare(const engine::Image& a, const engine::Image& b);
// The share of pixels that differ from the frame's first pixel: 0 for a blank frame.
double unlikeFirstPixelShare(const engine::Image& image);
