#pragma once
// Comparing a tour's screenshots: how much of a frame shows anything, and how much two frames
// of one size differ.

#include <string>
#include <vector>

namespace engine {
class Image;
}

// Of the pixels of two frames of one size, the share that differ (any channel by more than 8).
double differingShare(const engine::Image& a, const engine::Image& b);
// The share of pixels that differ from the frame's first pixel: 0 for a blank frame.
double unlikeFirstPixelShare(const engine::Image& image);

// Each shot (a file under `dir`) is a 640 x 960 frame that shows something, and each differs
// from the shot before it in more than `minChange` of its pixels (test failures otherwise).
void expectShotsShowAndChange(const std::string& dir, const std::vector<std::string>& shots, double minChange);
