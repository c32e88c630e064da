#pragma once
// The game's application delegate: the GL context it needs, the launch (view, design fit,
// search paths, sound settings, advert placement, the platform code, the splash) and the moves
// to and from the background.

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "TNSL0239";

    AppDelegate() = default;
    ~AppDelegate() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool _launched = false;
};
