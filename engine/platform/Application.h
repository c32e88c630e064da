#pragma once
// The application: the game's delegate derives from it; one instance per process. `run()`
// drives a windowed game from the monotonic clock; headless runs step the director
// themselves after `launch()`.

#include "engine/platform/ApplicationProtocol.h"

#include <functional>
#include <string>

namespace engine {

class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The delegate alive now, or null.
    static Application* getInstance();

    // initGLContextAttrs, then applicationDidFinishLaunching. False when the launch failed.
    bool launch();
    // launch(), then frames until the director ends or the window closes; 0 on a clean end.
    int run();

    // Called at the start of every frame of run(), before the director steps (the desktop
    // runner delivers the host's events there).
    void setFrameCallback(std::function<void()> callback) { _frameCallback = std::move(callback); }

    // Desktop: only http and https links; logged, and handed to xdg-open (as one argument,
    // no shell) when a window runs. False for any other link.
    bool openURL(const std::string& url) override;
    // Whether openURL would accept the link (http or https, no spaces or control characters).
    static bool isOpenableURL(const std::string& url);

private:
    std::function<void()> _frameCallback;
};

} // namespace engine
