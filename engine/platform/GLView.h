#pragma once
// The view: a GL ES 2 context with a frame (in pixels) and the design resolution fitted into
// it. Implementations are HeadlessGLView (EGL, an offscreen framebuffer) and WindowGLView
// (an SDL2 window). Everything drawn goes into getFramebuffer() over getViewPortRect().

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {

// How the design size is fitted to the frame.
enum class ResolutionPolicy {
    // Stretch: x and y scaled independently, the whole design fills the frame.
    EXACT_FIT,
    // One scale (the larger): the frame is filled, the design overflows on one axis.
    NO_BORDER,
    // One scale (the smaller): the whole design is shown, with bars on one axis.
    SHOW_ALL,
    // The design height is kept; the design width follows the frame's aspect.
    FIXED_HEIGHT,
    // The design width is kept; the design height follows the frame's aspect.
    FIXED_WIDTH,
    UNKNOWN,
};

// Bits per channel the GL context is asked for.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class GLView : public Ref {
public:
    // The attributes every view created after the call asks for.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The platform's view for a game that has none yet: the desktop runner installs a factory
    // (window or headless, with its frame size); without one a headless 640 x 960 view is made.
    using Factory = std::function<GLView*(const std::string& viewName)>;
    static void setDefaultFactory(Factory factory);
    static GLView* createDefault(const std::string& viewName);

    virtual bool isOpenGLReady() const = 0;
    virtual void makeCurrent() = 0;
    // Shows the frame (window) or finishes it (headless).
    virtual void swapBuffers() = 0;
    // Turns pending window events into InputQueue events.
    virtual void pollEvents() {}
    virtual bool windowShouldClose() const { return _shouldClose; }
    // Releases the context and the window; the view is unusable afterwards.
    virtual void end() = 0;
    // True for a view with a window on screen (open-URL only hands a link out then).
    virtual bool isWindowed() const { return false; }

    // The framebuffer the frame is drawn into (0 for a window, an FBO headless).
    virtual unsigned int getFramebuffer() const { return 0; }
    // Binds getFramebuffer() and sets the GL viewport to getViewPortRect().
    void bindFramebuffer();

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& name) { _viewName = name; }

    // Frame size in pixels. Changing it re-fits the design resolution.
    const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    // The part of the design space the frame shows.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

    // Pixels per design unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design rectangle lands on the frame, in pixels (origin bottom-left; may reach
    // outside the frame under NO_BORDER).
    const Rect& getViewPortRect() const { return _viewPortRect; }

    // GL viewport and scissor given in design units (render targets, clipping).
    void setViewPortInPoints(float x, float y, float w, float h);
    void setScissorInPoints(float x, float y, float w, float h);
    bool isScissorEnabled() const;
    // The current scissor box in design units.
    Rect getScissorRect() const;

    // A frame point (pixels, origin top-left, y down, as windows report the mouse) to design
    // units (origin bottom-left, y up).
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;
    // A design point to frame pixels (origin bottom-left), for reading back what is drawn.
    Vec2 convertDesignPointToFrame(const Vec2& designPoint) const;

    // Reads RGBA8 pixels of the current frame. `rect` is in frame pixels, origin bottom-left;
    // rows land bottom row first (as GL gives them) unless topDown is set. `buffer` holds
    // width * height * 4 bytes. False (and a log line) for a rect outside the frame.
    bool readPixels(const Rect& rect, unsigned char* buffer, bool topDown = false);

protected:
    GLView() = default;
    // Recomputes scale, viewport and visible rectangle from frame and design sizes.
    void updateDesignResolution();

    std::string _viewName;
    Size _frameSize;
    Size _designResolutionSize;
    // What the game asked for; FIXED_WIDTH/HEIGHT stretch _designResolutionSize from it.
    Size _requestedDesignSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    Rect _viewPortRect;
    bool _shouldClose = false;
};

} // namespace engine
