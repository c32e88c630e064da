#pragma once
// Comparing the runner's screenshots: how much of one frame differs from another, how much
// of a frame differs from its first pixel (0 for a blank frame), and a tour's shots checked
// to be whole frames that show something new each.

#include <string>
#include <vector>

namespace engine {
class Image;
}

// Of the pixels of two frames of one size, the share that differ (any colour channel by more
// than 8).
double differingShare(const engine::Image& a, const engine::Image& b);
// The same inside a rectangle of both frames (top-left origin, as the files store rows).
double differingShareIn(const engine::Image& a, const engine::Image& b, int left, int top, int width, int height);
// The share of pixels that differ from the frame's first pixel: 0 for a blank frame.
double unlikeFirstPixelShare(const engine::Image& image);

// Each shot under `dir` is a 640 x 960 frame that is not blank and differs from the shot
// before it in more than `minChange` of its pixels (test failures otherwise).
void expectEachShotNew(const std::string& dir, const std::vector<std::string>& shots, double minChange);
