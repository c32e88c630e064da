#pragma once
// A GL texture holding RGBA8888 pixels. Defaults: linear filtering, clamp-to-edge, no mipmaps.
// Repeat wrapping and mipmaps need power-of-two sizes under GLES2; other sizes are refused with
// a log line rather than left to sample black.

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/GL.h"

#include <cstddef>
#include <string>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888 };

    struct TexParams {
        GLuint minFilter = GL_LINEAR;
        GLuint magFilter = GL_LINEAR;
        GLuint wrapS = GL_CLAMP_TO_EDGE;
        GLuint wrapT = GL_CLAMP_TO_EDGE;
    };

    static Texture2D* createWithImage(Image* image);
    // The largest side the running GL accepts (MAX_TEXTURE_SIDE at most; that when no GL).
    static int getMaxSide();
    static Texture2D* createWithData(const void* rgba, size_t dataLen, int pixelsWide,
                                     int pixelsHigh, bool premultiplied);

    bool initWithImage(Image* image);
    // rgba may be null for an uninitialised texture (render targets); otherwise it must hold
    // pixelsWide * pixelsHigh * 4 bytes, top row first. `premultiplied` describes the data.
    bool initWithData(const void* rgba, size_t dataLen, int pixelsWide, int pixelsHigh,
                      bool premultiplied);
    // Replaces the pixels of a same-sized texture.
    bool updateWithData(const void* rgba, int pixelsWide, int pixelsHigh);

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // In design units, which are texture pixels (no content scale).
    Size getContentSize() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    Size getContentSizeInPixels() const { return getContentSize(); }
    PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Whether every pixel given to initWithData or updateWithData had alpha 255 (false for a
    // texture made without pixels: a render target's content is unknown).
    bool isOpaque() const { return _opaque; }
    bool isPowerOfTwo() const;

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    // Linear min/mag (linear-mipmap when mipmaps exist).
    void setAntiAliasTexParameters();
    // Nearest min/mag.
    void setAliasTexParameters();
    // Power-of-two sizes only; false (and a log line) otherwise.
    bool generateMipmap();
    // The same levels built on the CPU from level 0's pixels (pixelsWide * pixelsHigh * 4
    // bytes, rows in the texture's own order, e.g. a render texture read back unflipped), then
    // uploaded. A software GL compiles a blit program on its first own mipmap build, which
    // stalls that frame; this path draws nothing. Power-of-two sizes only; false (and a log
    // line) otherwise or for data too short.
    bool generateMipmapFromPixels(const void* rgba, size_t dataLen);
    bool hasMipmaps() const { return _hasMipmaps; }

    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

protected:
    Texture2D() = default;
    ~Texture2D() override;
    bool init() { return true; }

private:
    void releaseName();
    void bindForUpdate() const;

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    bool _premultiplied = false;
    bool _opaque = false;
    bool _hasMipmaps = false;
    TexParams _params;
    std::string _path;
};

} // namespace engine
