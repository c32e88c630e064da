#pragma once
// Helpers of the painting canvases: brush program building and naming, the stamp points of a
// finger segment, pixel colour look-ups in decoded pictures and a millisecond clock. A stateless
// process-wide singleton.

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GLProgram;
class Image;
class Node;
class Sprite;
} // namespace engine

class ScribbleUtil {
public:
    static ScribbleUtil* getInstance();

    // name followed by the pointer ("%s%p").
    std::string createUniqueGLProgramName(const std::string& name, const void* pointer) const;
    // Builds the program and stores it in the program cache under `name`; null (with the GL
    // error or the compiler's message logged) when it does not build.
    engine::GLProgram* loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                     const std::string& name) const;
    // The program on the node and all its descendants.
    void setGLProgram(engine::Node* node, engine::GLProgram* program) const;
    // The stamp points of a segment: from `from` every `step` units towards `to`, the start
    // included and the end left out; nothing for a segment shorter than 1 unit. A step below 1
    // counts as 1.
    std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to,
                                          float step) const;
    // The byte colour of the pixel under `point` (picture units, y up from the bottom row),
    // clamped to the picture. Decoded pictures are RGBA8 (3-byte RGB gives alpha 255); any
    // other layout, or an empty picture, gives transparent black with one log line.
    engine::Color4B getColor(engine::Image* image, const engine::Vec2& point) const;
    // The sprite drawn centred into a texture of its size, read back as a picture
    // (autoreleased; null when it cannot be drawn).
    engine::Image* getImage(engine::Sprite* sprite) const;
    // Wall-clock milliseconds (the name is historical).
    int64_t getCurrentTimeByMicroseconds() const;

private:
    ScribbleUtil() = default;
};
