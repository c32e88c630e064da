#pragma once
// Small helpers for the render tests: pictures written to the test's folder, a scene to draw
// nodes in, and pixel comparison with a tolerance (GL rounding differs by one here and there).

#include "engine/base/Types.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace rendertest {

using engine::Color4B;

// Writes a w x h PNG (straight alpha) whose pixel (x, y from the top) is pixel(x, y).
inline std::string writePng(const std::string& path, int w, int h,
                            const std::function<Color4B(int, int)>& pixel)
{
    std::vector<unsigned char> data(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = pixel(x, y);
            unsigned char* p = &data[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(data.data(), data.size(), w, h, 8, false));
    EXPECT_TRUE(image->saveToFile(path, false));
    return path;
}

inline ::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tol = 2)
{
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tol && d(actual.g, expected.g) <= tol &&
        d(actual.b, expected.b) <= tol && d(actual.a, expected.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

// Runs a fresh scene holding `node` and draws one frame.
inline engine::Scene* show(TestApp& app, engine::Node* node)
{
    engine::Scene* scene = engine::Scene::create();
    if (node) scene->addChild(node);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    app.stepFrames(2);
    return scene;
}

} // namespace rendertest
