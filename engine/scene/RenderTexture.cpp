/*
 * Owns a framebuffer with a colour texture and an optional depth/stencil buffer, and shows the
 * result through a display sprite. Drawing is redirected by pushing the framebuffer as the
 * renderer's target in begin() and popping it in end(); the clear methods and newImage() work on
 * the same framebuffer. Since the sprite is not a child, visits, enter, exit and cleanup are
 * forwarded to it by hand. Each begin() needs its end(), as the object holds a reference to itself
 * in between.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <cstring>
#include <utility>
#include <vector>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     GLuint depthStencilFormat)
{
    RenderTexture* rt = new RenderTexture();
    return autoreleaseOrDelete(rt, rt->initWithWidthAndHeight(width, height, format, depthStencilFormat));
}

// A failure part way leaves the GL objects made so far in the members, where the destructor frees
// them.
bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           GLuint depthStencilFormat)
{
    if (width <= 0 || height <= 0) {
        LOGE("render", "render: render texture of size %dx%d refused", width, height);
        return false;
    }
    if (!Node::init()) return false;
    _texture = Texture2D::createWithData(nullptr, 0, width, height, true);
    if (!_texture) return false;
    _texture->retain();
    _width = width;
    _height = height;

    // The current framebuffer is remembered and bound again below, so creating a texture in the
    // middle of a frame doesn't redirect the drawing that follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           _texture->getName(), 0);
    if (depthStencilFormat) {
        glGenRenderbuffers(1, &_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthStencil);
        // The packed format carries both parts, so the same renderbuffer is attached a second time
        // for stencil. Any other format serves as depth only.
        if (depthStencilFormat == DEPTH24_STENCIL8) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      _depthStencil);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // New textures hold undefined pixels; a fresh canvas is transparent.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Rebinding comes before the status check so that the failing path restores the old target as
    // well.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LOGE("render", "render: render texture %dx%d: framebuffer incomplete (0x%04X)", width,
             height, status);
        return false;
    }

    Sprite* sprite = Sprite::createWithTexture(_texture);
    if (!sprite) return false;
    sprite->setFlippedY(true);
    // Colour blended onto a transparent canvas is already scaled by its alpha; scaling it again on
    // display would darken soft edges.
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setSprite(sprite);
    return true;
}

RenderTexture::~RenderTexture()
{
    if (_begun) {
        ENGINE_ASSERT(false, "render: render texture destroyed between begin and end");
    }
    // Goes through setSprite() so that a sprite still held elsewhere loses its link to this node
    // while the node exists.
    setSprite(nullptr);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) _texture->release();
}

void RenderTexture::setSprite(Sprite* sprite)
{
    if (sprite == _sprite) return;
    // Taking the new reference first protects a sprite that is kept alive only by the old one.
    if (sprite) sprite->retain();
    if (_sprite) {
        // The old sprite gets onExit() and the new one onEnter() only while this node is running,
        // which keeps those calls paired with the ones forwarded from onEnter() and onExit().
        if (_running) _sprite->onExit();
        // Somebody else may still hold the old sprite: it must not point at us any more.
        if (_sprite->getTransformParent() == this) _sprite->unlinkTransformParent();
        _sprite->release();
    }
    _sprite = sprite;
    if (_sprite) {
        _sprite->linkTransformParent(this);
        if (_running) _sprite->onEnter();
    }
}

void RenderTexture::begin()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (_begun || !renderer) {
        ENGINE_ASSERT(!_begun, "render: render texture begun twice");
        return;
    }
    _begun = true;
    retain(); // alive until end(), even if the caller drops it meanwhile
    renderer->pushRenderTarget(_fbo, _width, _height);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    // The clear is issued at once rather than queued, so it has to follow begin(), when this
    // texture is the target, and come before anything is visited.
    clearNow(GL_COLOR_BUFFER_BIT, r, g, b, a, 1.f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth)
{
    begin();
    clearNow(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, r, g, b, a, depth, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil)
{
    begin();
    clearNow(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, r, g, b, a, depth,
             stencil);
}

void RenderTexture::end()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!_begun || !renderer) {
        ENGINE_ASSERT(_begun, "render: render texture ended without begin");
        return;
    }
    renderer->popRenderTarget();
    // The flag is reset before release(), which may destroy the object: the destructor asserts on
    // it, and no member may be touched afterwards.
    _begun = false;
    release();
}

// Opens and closes its own begin/end pair, as clearDepth() and clearStencil() do, so call it
// outside one. Inside a pair, use the beginWithClear() variants at the start.
void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depth)
{
    begin();
    clearNow(GL_DEPTH_BUFFER_BIT, 0.f, 0.f, 0.f, 0.f, depth, 0);
    end();
}

void RenderTexture::clearStencil(int stencil)
{
    begin();
    clearNow(GL_STENCIL_BUFFER_BIT, 0.f, 0.f, 0.f, 0.f, 1.f, stencil);
    end();
}

void RenderTexture::clearNow(GLbitfield mask, float r, float g, float b, float a, float depth,
                             int stencil)
{
    if (!_begun) return;
    // Without a depth/stencil buffer only the colour bit survives: colour | depth becomes colour,
    // and clearDepth() ends up clearing nothing.
    if (!_depthStencil) mask &= GL_COLOR_BUFFER_BIT;
    glClearColor(r, g, b, a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    // glClear obeys the write masks, so depth and stencil writes are enabled first; a mask left
    // closed by earlier drawing would make the clear do nothing there.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(mask);
}

Image* RenderTexture::newImage(bool flipImage)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Between begin() and end(), commands may still be queued; flushing draws them so the pixels
    // read below include them.
    if (_begun && renderer) renderer->flush();
    // Four bytes per pixel. Widening to size_t first keeps the product from overflowing int on
    // large sizes.
    std::vector<unsigned char> pixels(size_t(_width) * _height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (flipImage) {
        const size_t stride = size_t(_width) * 4;
        std::vector<unsigned char> row(stride);
        // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places,
        // and the middle row 2 stays.
        for (int y = 0; y < _height / 2; ++y) {
            unsigned char* a = pixels.data() + size_t(y) * stride;
            unsigned char* b = pixels.data() + size_t(_height - 1 - y) * stride;
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
    }
    Image* image = Image::create();
    if (!image->initWithPixels(std::move(pixels), _width, _height, true)) {
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGB)
{
    // Flipped, because image files store the top row first while GL reads from the bottom.
    Image* image = newImage(true);
    if (!image) return false;
    std::string path = fileName;
    // Only a name starting with '/' is taken as a full path; an empty one also gets the writable
    // folder in front.
    if (path.empty() || path[0] != '/') path = FileUtils::getInstance()->getWritablePath() + path;
    return image->saveToFile(path, isRGB);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // The sprite receives this node's transform as its parent transform, so it moves with the
    // node.
    if (_sprite) _sprite->visit(renderer, transform, flags);
}

void RenderTexture::onEnter()
{
    Node::onEnter();
    if (_sprite) _sprite->onEnter();
}

void RenderTexture::onExit()
{
    // Reverse order of onEnter(): the sprite leaves before the node that carries it.
    if (_sprite) _sprite->onExit();
    Node::onExit();
}

void RenderTexture::cleanup()
{
    if (_sprite) _sprite->cleanup();
    Node::cleanup();
}

} // namespace engine
