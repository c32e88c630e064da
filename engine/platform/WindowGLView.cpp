/*
 * Opens an SDL window with a GL ES 2 context and turns its events into engine input. init() sets
 * up the video subsystem, window and context in that order; end(), which the destructor also
 * calls, takes them down in reverse. pollEvents() drains SDL's queue through handleEvent(), which
 * pushes touches and back-key events to the InputQueue, runs the lifecycle callbacks or sets
 * _shouldClose.
 */
#include "engine/platform/WindowGLView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/SdlLibrary.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {
const char* kTag = "GLView";
constexpr int kBackKeyCode = 6;
} // namespace

WindowGLView* WindowGLView::create(const std::string& viewName, const Size& frameSize)
{
    auto* view = new WindowGLView();
    return autoreleaseOrDelete(view, view->init(viewName, frameSize));
}

WindowGLView::~WindowGLView() { end(); }

// On failure it undoes what it had set up and leaves _window and _context null, so that end() in
// the destructor does not destroy or quit a second time.
bool WindowGLView::init(const std::string& viewName, const Size& frameSize)
{
    _viewName = viewName;
    if (!sdl().loaded) {
        return false; // the library said why
    }
    // GLES through EGL on X11 too, as headless: GLX and EGL contexts in one process clash.
    sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LOGE(kTag, "WindowGLView: no display for the window (%s)", sdl().SDL_GetError());
        return false;
    }
    GLContextAttrs attrs = getGLContextAttrs();
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl().SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    sdl().SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    sdl().SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    sdl().SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = static_cast<int>(frameSize.width), height = static_cast<int>(frameSize.height);
    _window = sdl().SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!_window) {
        LOGE(kTag, "WindowGLView: cannot open a %dx%d window (%s)", width, height,
             sdl().SDL_GetError());
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _context = sdl().SDL_GL_CreateContext(_window);
    if (!_context) {
        LOGE(kTag, "WindowGLView: no GLES2 context for the window (%s)", sdl().SDL_GetError());
        sdl().SDL_DestroyWindow(_window);
        _window = nullptr;
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    sdl().SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    // Vsync paces the loop where the driver offers it; the run loop sleeps otherwise.
    sdl().SDL_GL_SetSwapInterval(1);
    // The frame takes the size SDL reports in pixels, which may differ from the size asked for;
    // the requested size is only the starting value.
    int drawableW = width, drawableH = height;
    sdl().SDL_GL_GetDrawableSize(_window, &drawableW, &drawableH);
    GLView::setFrameSize(static_cast<float>(drawableW), static_cast<float>(drawableH));
    return true;
}

// Either function may be empty, as handleEvent() tests before calling. A later call replaces both.
void WindowGLView::setLifecycleCallbacks(std::function<void()> enterBackground,
                                         std::function<void()> enterForeground)
{
    _onEnterBackground = std::move(enterBackground);
    _onEnterForeground = std::move(enterForeground);
}

void WindowGLView::makeCurrent()
{
    if (_window && _context) {
        sdl().SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    }
}

void WindowGLView::swapBuffers()
{
    if (_window) {
        sdl().SDL_GL_SwapWindow(_window);
    }
}

void WindowGLView::pollEvents()
{
    if (!_window) {
        return;
    }
    SDL_Event event;
    while (sdl().SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

// `kind` must be the integer value of an InputEvent::Kind. With a window 1000 points wide and a
// frame of 2000 pixels, x = 250 becomes 500 before the conversion to design coordinates.
void WindowGLView::pushTouch(int kind, int frameX, int frameY)
{
    // SDL reports window points; the frame is in drawable pixels (they differ on HiDPI).
    int windowW = 0, windowH = 0;
    sdl().SDL_GetWindowSize(_window, &windowW, &windowH);
    // A window side of 0 would mean dividing by zero, so the coordinate then passes unscaled.
    float fx = windowW > 0 ? frameX * _frameSize.width / windowW : static_cast<float>(frameX);
    float fy = windowH > 0 ? frameY * _frameSize.height / windowH : static_cast<float>(frameY);
    InputEvent input;
    input.kind = static_cast<InputEvent::Kind>(kind);
    input.id = 0;
    input.location = convertFramePointToDesign(Vec2(fx, fy));
    InputQueue::getInstance()->push(input);
}

void WindowGLView::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // Only a flag is set; the window and context live on until end().
        _shouldClose = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // _mouseDown keeps touches paired: one TouchBegan, then its moves, then one TouchEnded.
        // Other buttons and a second press without a release are ignored.
        if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
            _mouseDown = true;
            pushTouch(static_cast<int>(InputEvent::Kind::TouchBegan), event.button.x,
                      event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Hovering without the left button held is not a touch.
        if (_mouseDown) {
            pushTouch(static_cast<int>(InputEvent::Kind::TouchMoved), event.motion.x,
                      event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            pushTouch(static_cast<int>(InputEvent::Kind::TouchEnded), event.button.x,
                      event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE) {
            // A held key sends repeated SDL_KEYDOWN events; this drops the repeats, so holding it
            // gives one KeyPressed.
            if (event.type == SDL_KEYDOWN && event.key.repeat) {
                break;
            }
            InputEvent input;
            input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPressed
                                                   : InputEvent::Kind::KeyReleased;
            input.keyCode = kBackKeyCode;
            InputQueue::getInstance()->push(input);
        }
        break;
    case SDL_WINDOWEVENT:
        // _minimised pairs the callbacks: a window can also be restored from the maximised state,
        // and that must not report a return to the foreground.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimised) {
            _minimised = true;
            if (_onEnterBackground) {
                _onEnterBackground();
            }
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && _minimised) {
            _minimised = false;
            if (_onEnterForeground) {
                _onEnterForeground();
            }
        }
        break;
    default:
        break;
    }
}

// The context goes before the window it draws to, and the subsystem last. With the members nulled,
// a second call skips the teardown, and makeCurrent(), swapBuffers() and pollEvents() do nothing.
void WindowGLView::end()
{
    if (_context) {
        sdl().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
    }
    if (_window) {
        sdl().SDL_DestroyWindow(_window);
        _window = nullptr;
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    _shouldClose = true;
}

} // namespace engine
