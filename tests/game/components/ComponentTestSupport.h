#pragma once
// What the component tests share: flat pictures written into the test's folder, flat
// coloured cells, and a colour comparison with a tolerance for the software rasteriser.

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace components {

// RGBA bytes of a w x h picture of one colour.
inline std::vector<unsigned char> flatPixels(int w, int h, const engine::Color4B& colour)
{
    std::vector<unsigned char> data(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = colour.r;
        data[i + 1] = colour.g;
        data[i + 2] = colour.b;
        data[i + 3] = colour.a;
    }
    return data;
}

// Writes a w x h PNG of one colour at dir + name and gives the full path.
inline std::string writeFlatPng(const std::string& dir, const std::string& name, int w, int h,
                                const engine::Color4B& colour)
{
    const std::vector<unsigned char> data = flatPixels(w, h, colour);
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(data.data(), data.size(), w, h, 8, false));
    const std::string path = dir + name;
    EXPECT_TRUE(image->saveToFile(path, false)) << path;
    return path;
}

// A sprite of w x h pixels of one colour (a texture of its own).
inline engine::Sprite* flatSprite(int w, int h, const engine::Color4B& colour)
{
    const std::vector<unsigned char> data = flatPixels(w, h, colour);
    engine::Texture2D* texture = engine::Texture2D::createWithData(data.data(), data.size(), w, h, false);
    return engine::Sprite::createWithTexture(texture);
}

inline ::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected,
                                       int tolerance = 3)
{
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace components
