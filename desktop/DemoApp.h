#pragma once
// The demo the runner shows until the game's own delegate exists: a scene of colour layers
// and sprites in motion, enough to see that drawing, timing and input work.

#include "engine/platform/Application.h"

class DemoApp : public engine::Application {
public:
    static constexpr const char* kViewName = "makeover";

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
