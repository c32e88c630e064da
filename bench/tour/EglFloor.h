#pragma once
// The floor beside the tour's figures: a bare EGL program with the runner's headless context
// (Mesa's surfaceless platform, GLES 2, an RGBA8 framebuffer object with a 24-bit depth and
// 8-bit stencil buffer of the frame size) that draws one full-screen textured quad a frame and
// waits for the driver at the end of each. No engine code runs: it is what a frame costs
// here before the game does anything.

#include <string>
#include <vector>

struct FloorResult {
    bool ok = false;
    std::string error;
    std::vector<double> frameMs; // wall time of each frame, GL finished
};

FloorResult measureEglFloor(int width, int height, int frames);
