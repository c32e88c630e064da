#pragma once
// What the engine asks of the game's application delegate: the GL context attributes, the
// launch, and the moves to and from the background.

#include <string>

namespace engine {

class ApplicationProtocol {
public:
    virtual ~ApplicationProtocol() = default;

    // Called before the view is made; the delegate calls GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Builds the first scene. False stops the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Opens a web link outside the game; true when it was accepted.
    virtual bool openURL(const std::string& url) = 0;
};

} // namespace engine
