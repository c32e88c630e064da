/*
 * Gives the painting canvases their shared helpers for brush programs, stroke geometry and reading
 * pixels. The methods are const and keep nothing between calls; what outlasts a call lives
 * elsewhere, as in the program cache. The program and sprite helpers issue GL work, so they need a
 * current GL context, while interpolate and getColor work on plain memory.
 */
#include "component/scribble/ScribbleUtil.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "Scribble";
}

ScribbleUtil* ScribbleUtil::getInstance()
{
    static ScribbleUtil instance;
    return &instance;
}

// Only the pointer text goes through the fixed buffer; the name is joined afterwards as a string,
// so a long name is not cut.
std::string ScribbleUtil::createUniqueGLProgramName(const std::string& name, const void* pointer) const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%p", pointer);
    return name + buffer;
}

GLProgram* ScribbleUtil::loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                       const std::string& name) const
{
    GLProgram* program = GLProgram::createWithByteArrays(vertexSource, fragmentSource, name);
    // The flag read here may stem from an earlier GL call, so it is only logged; whether the
    // program was built is decided by the pointer alone.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LOGE(kTag, "OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
    }
    if (program) {
        GLProgramCache::getInstance()->addGLProgram(program, name);
    }
    return program;
}

// Recurses through the children depth first, replacing whatever program each node had.
void ScribbleUtil::setGLProgram(Node* node, GLProgram* program) const
{
    if (!node) return;
    node->setGLProgram(program);
    for (Node* child : node->getChildren()) {
        setGLProgram(child, program);
    }
}

std::vector<Vec2> ScribbleUtil::interpolate(const Vec2& from, const Vec2& to, float step) const
{
    std::vector<Vec2> points;
    // A step under 1 would never advance.
    const float advance = std::max(1.f, std::trunc(step));
    // Both the step and the length are cut to whole units. From (0,0) to (10,0) with step 4.7,
    // advance is 4 and the points lie at x = 0, 4 and 8. When d is below 1, n is 0 and the loop
    // does not run, so there is no division by a zero d.
    const float d = from.distance(to);
    const float n = std::trunc(d);
    for (float i = 0.f; i < n; i = std::trunc(i + advance)) {
        points.push_back(from + (to - from) * (i / d));
    }
    return points;
}

Color4B ScribbleUtil::getColor(Image* image, const Vec2& point) const
{
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        LOGW(kTag, "Scribble: colour look-up in an empty picture");
        return Color4B(0, 0, 0, 0);
    }
    const int bytes = image->getBitsPerPixel() / 8;
    if (bytes != 3 && bytes != 4) {
        LOGW(kTag, "Scribble: picture %s has %d bits per pixel, not RGB8 or RGBA8",
             image->getFilePath().c_str(), image->getBitsPerPixel());
        return Color4B(0, 0, 0, 0);
    }
    const int width = image->getWidth(), height = image->getHeight();
    // Rows are stored from the top while y counts from the bottom, hence the subtraction. With
    // height 100, y = 100 gives row 0, and y = 0 gives 100, which is clamped to the last row, 99.
    const int row = std::clamp(static_cast<int>(height - point.y), 0, height - 1);
    const int column = std::clamp(static_cast<int>(point.x), 0, width - 1);
    // With 4 bytes a pixel and width 10, row 2 and column 3 give 4 * (2 * 10 + 3) = 92.
    const size_t index = static_cast<size_t>(bytes) * (static_cast<size_t>(row) * width + column);
    if (index + bytes > image->getDataLen()) {
        LOGW(kTag, "Scribble: picture %s holds fewer bytes than its size says",
             image->getFilePath().c_str());
        return Color4B(0, 0, 0, 0);
    }
    const unsigned char* p = image->getData() + index;
    return Color4B(p[0], p[1], p[2], bytes == 3 ? 255 : p[3]);
}

Image* ScribbleUtil::getImage(Sprite* sprite) const
{
    if (!sprite) return nullptr;
    const Size size = sprite->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width),
                                                   static_cast<int>(size.height));
    if (!texture) return nullptr;
    const Vec2 position = sprite->getPosition();
    const Vec2 anchor = sprite->getAnchorPoint();
    // The sprite itself is moved for the draw, so that its middle falls on the middle of the
    // texture; its anchor and position are put back once the texture has ended.
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    texture->begin();
    sprite->visit();
    texture->end();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return texture->newImage(true);
}

int64_t ScribbleUtil::getCurrentTimeByMicroseconds() const { return Clock::epochMillis(); }
