#pragma once
// The next smaller mipmap level of RGBA8888 pixels, built on the CPU: each pixel is the 2x2
// box filter of the four above it, the two of a row averaged first and then the two rows,
// each average rounding halves up. A side of 1 stays 1 (its pixel pairs with itself). The
// desktop's software GL builds exactly these levels itself (a test compares them); any other
// GL's build is a box filter of its own, which may round differently.

#include <vector>

namespace engine {

// `src` holds width * height * 4 bytes; `dst` receives max(1, width / 2) * max(1, height / 2)
// pixels in the same row order.
void halveRgba(const unsigned char* src, int width, int height, std::vector<unsigned char>& dst);

} // namespace engine
