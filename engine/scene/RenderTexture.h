#pragma once
// A texture to draw into at any moment: between begin() and end() whatever is visited (on stage
// or detached) lands in the texture at once, under the texture's own projection. Pixels are
// bottom-up as GL keeps them; the display sprite is flipped so it shows upright, centred on the
// node's position. RGBA8888, optionally with a 24-bit depth / 8-bit stencil buffer (needed for
// clipping nodes drawn into it).

#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    // The depth / stencil format GL_DEPTH24_STENCIL8_OES.
    static constexpr GLuint DEPTH24_STENCIL8 = 0x88F0;

    // Null (one log line) for a zero or negative size or a framebuffer GL refuses.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 GLuint depthStencilFormat = 0);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                GLuint depthStencilFormat);

    // Draw what is queued elsewhere, then send everything visited until end() into this texture.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    // Draws what was visited since begin() into the texture and returns to the previous target.
    void end();
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);
    void clearStencil(int stencil);

    // The display sprite is not a child, but it converts points through this node's transform
    // (its transform parent is linked here, and unlinked when it is replaced or we go).
    Sprite* getSprite() const { return _sprite; }
    // Replaces the display sprite (retained); it should show getTexture().
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const { return _texture; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    bool hasDepthStencil() const { return _depthStencil != 0; }

    // The pixels as an autoreleased image: flipImage true gives rows top-down like any picture,
    // false keeps GL's bottom-up order. Null when the read fails.
    Image* newImage(bool flipImage = true);
    // PNG or JPEG by suffix; a relative name goes into the writable folder.
    bool saveToFile(const std::string& fileName, bool isRGB = true);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void clearNow(GLbitfield mask, float r, float g, float b, float a, float depth, int stencil);

    int _width = 0;
    int _height = 0;
    GLuint _fbo = 0;
    GLuint _depthStencil = 0;
    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    bool _begun = false;
};

} // namespace engine
