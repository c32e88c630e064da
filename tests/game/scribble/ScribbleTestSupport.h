#pragma once
// Pictures made in memory for the canvas tests, and reading a canvas back: pixels addressed in
// canvas coordinates (x right, y up from the bottom row), the way stamps are placed.

#include "component/scribble/ScribbleNode.h"
#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace scribbletest {

// Texel (x, y), y counted from the top row, as premultiplied RGBA.
using TexelFn = std::function<engine::Color4B(int x, int y)>;

inline std::vector<unsigned char> texels(int w, int h, const TexelFn& fn)
{
    std::vector<unsigned char> rgba;
    rgba.reserve(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = fn(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

inline engine::Texture2D* texture(int w, int h, const TexelFn& fn)
{
    const auto rgba = texels(w, h, fn);
    return engine::Texture2D::createWithData(rgba.data(), rgba.size(), w, h, true);
}

inline engine::Sprite* sprite(int w, int h, const TexelFn& fn)
{
    return engine::Sprite::createWithTexture(texture(w, h, fn));
}

inline TexelFn solid(engine::Color4B c)
{
    return [c](int, int) { return c; };
}

// The gradient target: red grows to the right, green downwards (rows from the top).
inline engine::Color4B gradient(int x, int y)
{
    return engine::Color4B(uint8_t(x * 4), uint8_t(y * 4), 60, 255);
}

// Writes a straight-alpha PNG (as picture files are) at `path`.
inline void writePng(const std::string& path, int w, int h, const TexelFn& fn)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto rgba = texels(w, h, fn);
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false));
    ASSERT_TRUE(image->saveToFile(path, false));
}

// The canvas's pixels, read through GL.
struct CanvasPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // rows from the top
    engine::Color4B at(int x, int y) const
    {
        const unsigned char* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
};

inline CanvasPixels readCanvas(ScribbleNode* canvas)
{
    CanvasPixels out;
    engine::Image* image = canvas->getCanvas()->newImage(true);
    if (!image) return out;
    out.width = image->getWidth();
    out.height = image->getHeight();
    out.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    return out;
}

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 1)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string text(const engine::Color4B& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// A canvas of w x h placed so that canvas coordinates equal world coordinates.
template <typename Canvas>
Canvas* canvasAtOrigin(int w, int h)
{
    Canvas* canvas = Canvas::create(engine::Size(float(w), float(h)));
    if (canvas) canvas->setPosition(engine::Vec2(w / 2.f, h / 2.f));
    return canvas;
}

// The app fixture of the canvas tests, which all draw.
class CanvasFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(TestApp::hasGL());
    }
};

} // namespace scribbletest
