/*
 * Averages pixel blocks into a picture of half the size, clamping at the last column and row.
 */
#include "engine/render/MipmapLevels.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
inline unsigned average(unsigned a, unsigned b) { return (a + b + 1) >> 1; }
} // namespace

void halveRgba(const unsigned char* src, int width, int height, std::vector<unsigned char>& dst)
{
    // Width 5 gives 2, so column 4 is not read; width 1 gives 1.
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    dst.resize(size_t(w) * size_t(h) * 4);
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < h; ++y) {
        const unsigned char* top = src + size_t(2 * y) * stride;
        const unsigned char* bottom = src + size_t(std::min(2 * y + 1, height - 1)) * stride;
        unsigned char* out = dst.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const size_t left = size_t(2 * x) * 4;
            const size_t right = size_t(std::min(2 * x + 1, width - 1)) * 4;
            // Rounding twice can lift a value: 0, 1 over 0, 0 averages to 1 and 0, then to 1.
            for (int c = 0; c < 4; ++c) {
                out[size_t(x) * 4 + c] = static_cast<unsigned char>(
                    average(average(top[left + c], top[right + c]),
                            average(bottom[left + c], bottom[right + c])));
            }
        }
    }
}

} // namespace engine
