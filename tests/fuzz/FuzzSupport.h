#pragma once
// What the fuzz targets share: a silent log, a private folder for inputs that must be files,
// and (for targets that build nodes) a headless GL context with a running scene.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace fuzz {

// Drops every log line: the readers' one line per bad input would drown the fuzzer. Once.
void quietLog();

// A folder of this process for inputs that must be files, ending in '/'; removed at exit.
const std::string& scratchFolder();
// Writes `data` to scratchFolder() + name and returns the full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);

// The asset pack of this build as the resource root, so names in seeds resolve to real files.
void usePack();

// A headless GL context, the director fitted to the design size and a running scene (made on
// the first call). Null when no GL context can be made.
engine::Scene* stage();
// One frame of the director: actions, layout, drawing, and the autorelease pool drained.
void stepFrame();
// Drains the autorelease pool (targets that make engine objects without stepping a frame).
void drainPool();

} // namespace fuzz
