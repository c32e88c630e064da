/*
 * Creates GL textures from RGBA pixels, replaces their content and manages their filters, wrapping
 * and mipmaps. The fields mirror what GL was given: size, opacity, parameters and whether smaller
 * levels exist. Requests are checked against these fields first, then bindForUpdate binds the
 * texture and the GL calls follow. Mipmaps have to exist before a mipmap filter is set, because
 * setTexParameters replaces such a filter when they do not.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/MipmapLevels.h"
#include "engine/render/TextureLimits.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// A power of two has a single bit set, so clearing its lowest bit leaves 0: 64 & 63 is 0, but 96 &
// 95 is 64.
bool isPot(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Whether every one of the pixels has alpha 255 (stops at the first that has not).
bool allOpaque(const void* rgba, int pixelsWide, int pixelsHigh)
{
    // Without pixels the content is unknown, so it must not be taken for opaque.
    if (!rgba) return false;
    const auto* p = static_cast<const unsigned char*>(rgba);
    const size_t n = size_t(pixelsWide) * size_t(pixelsHigh);
    for (size_t i = 0; i < n; ++i) {
        // Alpha is the fourth byte of each pixel.
        if (p[i * 4 + 3] != 255) return false;
    }
    return true;
}
} // namespace

Texture2D* Texture2D::createWithImage(Image* image)
{
    Texture2D* texture = new Texture2D();
    return autoreleaseOrDelete(texture, texture->initWithImage(image));
}

int Texture2D::getMaxSide()
{
    // Stays 0 if GL gives no answer, and the engine's own limit is then returned.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return maxSize > 0 ? std::min(int(maxSize), MAX_TEXTURE_SIDE) : MAX_TEXTURE_SIDE;
}

Texture2D* Texture2D::createWithData(const void* rgba, size_t dataLen, int pixelsWide,
                                     int pixelsHigh, bool premultiplied)
{
    Texture2D* texture = new Texture2D();
    return autoreleaseOrDelete(texture, texture->initWithData(rgba, dataLen, pixelsWide, pixelsHigh, premultiplied));
}

Texture2D::~Texture2D() { releaseName(); }

// The glTex calls act on the bound texture, so this comes before them in each method that changes
// the texture. The texture must already have a name.
void Texture2D::bindForUpdate() const
{
    // Outside the renderer's draw other code may have bound textures behind the state cache.
    gl::invalidateStateCache();
    gl::bindTexture2D(0, _name);
}

void Texture2D::releaseName()
{
    if (_name) {
        gl::deleteTexture(_name);
        // Zero marks that no texture is held, so a later release does nothing and the methods that
        // need a texture refuse.
        _name = 0;
    }
}

bool Texture2D::initWithImage(Image* image)
{
    if (!image || !image->getData()) {
        LOGE("render", "render: texture from an empty image refused");
        return false;
    }
    if (!initWithData(image->getData(), image->getDataLen(), image->getWidth(),
                      image->getHeight(), image->hasPremultipliedAlpha())) {
        return false;
    }
    // The path is stored only once the pixels are accepted; a refused image leaves the old path.
    _path = image->getFilePath();
    return true;
}

// Can be called again on a texture in use. All checks come before releaseName, so a refused call
// leaves the previous texture and its fields as they were.
bool Texture2D::initWithData(const void* rgba, size_t dataLen, int pixelsWide, int pixelsHigh,
                             bool premultiplied)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If GL reports no limit, only sizes of zero or less are refused.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || (maxSize > 0 && (pixelsWide > maxSize ||
                                                               pixelsHigh > maxSize))) {
        LOGE("render", "render: texture size %dx%d refused (max %d)", pixelsWide, pixelsHigh,
             int(maxSize));
        return false;
    }
    // A 64x64 texture needs 16384 bytes. Widening to size_t before multiplying keeps large sizes
    // from overflowing int. Null pixels skip this test.
    if (rgba && dataLen < size_t(pixelsWide) * size_t(pixelsHigh) * 4) {
        LOGE("render", "render: texture data too short (%zu bytes for %dx%d)", dataLen,
             pixelsWide, pixelsHigh);
        return false;
    }
    releaseName();
    GL_CHECK(glGenTextures(1, &_name));
    bindForUpdate();
    // RGBA rows are a multiple of 4 bytes long, so this alignment means GL expects no padding
    // between rows.
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, rgba));
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _premultiplied = premultiplied;
    _opaque = allOpaque(rgba, pixelsWide, pixelsHigh);
    // The new name has level 0 only, whatever the old texture had.
    _hasMipmaps = false;
    _params = TexParams{};
    // Setting these is required, not just tidy: GL's own default min filter uses mipmaps, and a
    // texture without them would be incomplete and sample black.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(_params.minFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(_params.magFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(_params.wrapS)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(_params.wrapT)));
    return true;
}

// There is no length argument, so the caller must supply width * height * 4 bytes. The name,
// storage and parameters stay the same.
bool Texture2D::updateWithData(const void* rgba, int pixelsWide, int pixelsHigh)
{
    if (!_name || !rgba || pixelsWide != _pixelsWide || pixelsHigh != _pixelsHigh) {
        LOGE("render", "render: texture update %dx%d does not match %dx%d", pixelsWide,
             pixelsHigh, _pixelsWide, _pixelsHigh);
        return false;
    }
    bindForUpdate();
    GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixelsWide, pixelsHigh, GL_RGBA,
                             GL_UNSIGNED_BYTE, rgba));
    // The smaller levels would otherwise still show the old pixels.
    if (_hasMipmaps) GL_CHECK(glGenerateMipmap(GL_TEXTURE_2D));
    _opaque = allOpaque(rgba, pixelsWide, pixelsHigh);
    return true;
}

bool Texture2D::isPowerOfTwo() const { return isPot(_pixelsWide) && isPot(_pixelsHigh); }

// Stores the parameters as adjusted, so getTexParameters returns what GL really uses, which may
// differ from what was asked.
void Texture2D::setTexParameters(const TexParams& params)
{
    if (!_name) return;
    TexParams p = params;
    bool wantsRepeat = p.wrapS != GL_CLAMP_TO_EDGE || p.wrapT != GL_CLAMP_TO_EDGE;
    if (wantsRepeat && !isPowerOfTwo()) {
        LOGW("render", "render: texture \"%s\" (%dx%d) is not a power of two; repeat refused, "
             "clamping", _path.c_str(), _pixelsWide, _pixelsHigh);
        // Both axes are clamped, even if only one asked for repeat.
        p.wrapS = p.wrapT = GL_CLAMP_TO_EDGE;
    }
    bool mipFilter = p.minFilter != GL_LINEAR && p.minFilter != GL_NEAREST;
    if (mipFilter && !_hasMipmaps) {
        LOGW("render", "render: texture \"%s\" has no mipmaps; using a plain min filter",
             _path.c_str());
        // Keeps the filtering within a level and drops the choice between levels:
        // GL_LINEAR_MIPMAP_NEAREST becomes GL_LINEAR, and GL_NEAREST_MIPMAP_LINEAR becomes
        // GL_NEAREST.
        p.minFilter = (p.minFilter == GL_NEAREST_MIPMAP_NEAREST ||
                       p.minFilter == GL_NEAREST_MIPMAP_LINEAR) ? GL_NEAREST : GL_LINEAR;
    }
    bindForUpdate();
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(p.minFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(p.magFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(p.wrapS)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(p.wrapT)));
    _params = p;
}

void Texture2D::setAntiAliasTexParameters()
{
    // Starting from the current parameters keeps the wrap modes.
    TexParams p = _params;
    p.minFilter = _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    p.magFilter = GL_LINEAR;
    setTexParameters(p);
}

void Texture2D::setAliasTexParameters()
{
    TexParams p = _params;
    p.minFilter = _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    p.magFilter = GL_NEAREST;
    setTexParameters(p);
}

// Builds the levels but leaves the min filter alone, so they are not sampled until a mipmap filter
// is set, for example by setAntiAliasTexParameters.
bool Texture2D::generateMipmap()
{
    if (!_name || !isPowerOfTwo()) {
        LOGW("render", "render: mipmaps need a power-of-two texture; \"%s\" is %dx%d",
             _path.c_str(), _pixelsWide, _pixelsHigh);
        return false;
    }
    bindForUpdate();
    GL_CHECK(glGenerateMipmap(GL_TEXTURE_2D));
    _hasMipmaps = true;
    return true;
}

// Level 0 is not uploaded again, and rgba is not compared with it; the caller must pass the pixels
// the texture holds.
bool Texture2D::generateMipmapFromPixels(const void* rgba, size_t dataLen)
{
    if (!_name || !isPowerOfTwo()) {
        LOGW("render", "render: mipmaps need a power-of-two texture; \"%s\" is %dx%d",
             _path.c_str(), _pixelsWide, _pixelsHigh);
        return false;
    }
    if (!rgba || dataLen < size_t(_pixelsWide) * size_t(_pixelsHigh) * 4) {
        LOGE("render", "render: mipmap source too short (%zu bytes for %dx%d)", dataLen,
             _pixelsWide, _pixelsHigh);
        return false;
    }
    bindForUpdate();
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    // Each level is made from the one above it; two buffers take turns.
    std::vector<unsigned char> level, next;
    const unsigned char* above = static_cast<const unsigned char*>(rgba);
    int w = _pixelsWide, h = _pixelsHigh;
    // Runs down to 1x1, since GL treats a chain with missing levels as incomplete. An 8x2 texture
    // gets 4x1, 2x1 and 1x1 as levels 1 to 3.
    for (GLint index = 1; w > 1 || h > 1; ++index) {
        // From the second pass on, above points into level, so the result has to go to the other
        // buffer.
        halveRgba(above, w, h, next);
        level.swap(next);
        w = std::max(1, w / 2);
        // A side that has reached 1 stays there while the other still shrinks; 1 / 2 would give 0.
        h = std::max(1, h / 2);
        GL_CHECK(glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                              level.data()));
        // After the swap the old pointer refers to the buffer the next pass writes, so it must be
        // moved to the new level here.
        above = level.data();
    }
    _hasMipmaps = true;
    return true;
}

} // namespace engine
