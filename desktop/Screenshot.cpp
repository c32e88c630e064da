/*
 * Copies the view's frame into memory, wraps it in an Image and writes that as a PNG. Each stage
 * that fails logs its own line and returns false, so callers need not log again.
 */
#include "Screenshot.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {
const char* kTag = "Runner";
}

bool saveFrameAsPng(GLView* view, const std::string& path)
{
    if (!view || !view->isOpenGLReady()) {
        LOGE(kTag, "Runner: no view to take the screenshot '%s' from", path.c_str());
        return false;
    }
    // The buffer and the image must both use this size, cut to whole pixels.
    int w = static_cast<int>(view->getFrameSize().width);
    int h = static_cast<int>(view->getFrameSize().height);
    // Four bytes a pixel, multiplied as size_t: 640x960 needs 2,457,600 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    if (!view->readPixels(Rect(0.f, 0.f, float(w), float(h)), pixels.data(), true)) {
        LOGE(kTag, "Runner: cannot read the frame for the screenshot '%s'", path.c_str());
        return false;
    }
    // The image takes the read-back over: the frame is held once while the file is written.
    Image* image = Image::create();
    if (!image || !image->initWithPixels(std::move(pixels), w, h, false) ||
        !image->saveToFile(path, true)) {
        LOGE(kTag, "Runner: cannot save the screenshot '%s'", path.c_str());
        return false;
    }
    LOGI(kTag, "Runner: screenshot saved to '%s'", path.c_str());
    return true;
}
