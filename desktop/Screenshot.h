#pragma once
// Saving the view's current frame as a PNG, for --screenshot and the tours' shot steps.

#include <string>

namespace engine {
class GLView;
}

// False (and one log line naming the file) when the frame cannot be read or written.
bool saveFrameAsPng(engine::GLView* view, const std::string& path);
