#pragma once
// Linked shader programs kept on disk as the driver's own binaries (GL_OES_get_program_binary),
// so that every start after the first links its programs without compiling any GLSL: the
// driver's shader compiler, its time and the memory it keeps, is never brought up.
//
// Files live in the writable folder under "shader-cache/", one per pair of sources, named by a
// hash of the driver's identity, the attribute slots and both sources, so a new driver or a
// changed shader simply misses. A file that is short, damaged or refused by the driver is removed and the program is
// compiled as usual. Without the extension (or without a binary format) nothing is stored.
// Main thread only, with the context current, like every GL call.

#include "engine/render/GL.h"

#include <string>

namespace engine::programbinary {

// A program linked from the stored binary of these sources, or 0 when there is none or the
// driver refuses it (the file is then removed, with one log line).
GLuint load(const char* vertexSource, const char* fragmentSource);

// Stores the binary of `program`, just linked from these sources. A failure is logged and
// changes nothing else.
void store(GLuint program, const char* vertexSource, const char* fragmentSource);

// The file that holds (or would hold) the binary of these sources; "" without the extension.
std::string filePath(const char* vertexSource, const char* fragmentSource);

} // namespace engine::programbinary
