/*
 * Puts text files and generated pictures on disk, makes their folder searchable, and gets a scene
 * running, so that UI tests can load layouts by relative name and step or touch them. The file
 * writers take a full folder, while the engine finds the results through the search path that
 * useFolder adds, so the same folder has to go to both. The remaining helpers set the design
 * resolution and compare points.
 */
#include "UiTestSupport.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace uitest {

void writeText(const std::string& dir, const std::string& name, const std::string& text)
{
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given. The unnamed stream closes at the end of the statement,
    // so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// An ASSERT that fails here leaves this function but not the calling test, which goes on without
// the picture.
void writePng(const std::string& dir, const std::string& name, int w, int h, const Color4B& color)
{
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    // Four bytes per pixel. The cast comes first so that the product is computed as size_t and not
    // as int.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    Image* image = Image::create();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false));
    ASSERT_TRUE(image->saveToFile(path.string(), false));
}

void useFolder(const std::string& dir)
{
    FileUtils::getInstance()->addSearchPath(dir, true);
}

Scene* runScene(TestApp& app)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    app.stepFrames(1);
    return scene;
}

void fitDesignToFrame()
{
    GLView* view = Director::getInstance()->getOpenGLView();
    const Size frame = view->getFrameSize();
    // The smaller ratio wins. A 1280 x 960 frame gives min(2, 1) = 1 and a design of 1280 x 960,
    // so neither side falls below 640 x 960. Since design and frame then have the same aspect,
    // NO_BORDER has nothing to crop.
    const float scale = std::min(frame.width / 640.f, frame.height / 960.f);
    view->setDesignResolutionSize(frame.width / scale, frame.height / scale, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setDefaultProjection();
}

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected)
{
    if (actual.fuzzyEquals(expected, 0.01f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

} // namespace uitest
