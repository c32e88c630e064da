#pragma once
// A view in an SDL2 window with a GL ES 2 context. The mouse is touch 0; Escape and
// Backspace are the back key. Input goes to the InputQueue in design coordinates.

#include "engine/platform/GLView.h"

#include <functional>

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowGLView : public GLView {
public:
    // Null (with a log line) when there is no display or no GLES2 context.
    static WindowGLView* create(const std::string& viewName, const Size& frameSize);
    ~WindowGLView() override;

    bool isOpenGLReady() const override { return _context != nullptr; }
    void makeCurrent() override;
    void swapBuffers() override;
    void pollEvents() override;
    void end() override;
    bool isWindowed() const override { return _window != nullptr; }

    // Called when the window is minimised / restored (the app goes to background / comes back).
    void setLifecycleCallbacks(std::function<void()> enterBackground,
                               std::function<void()> enterForeground);

protected:
    WindowGLView() = default;
    bool init(const std::string& viewName, const Size& frameSize);

private:
    void handleEvent(const SDL_Event& event);
    void pushTouch(int kind, int frameX, int frameY);

    SDL_Window* _window = nullptr;
    void* _context = nullptr; // SDL_GLContext
    bool _mouseDown = false;
    bool _minimised = false;
    std::function<void()> _onEnterBackground;
    std::function<void()> _onEnterForeground;
};

} // namespace engine
