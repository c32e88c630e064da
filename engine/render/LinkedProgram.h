#pragma once
// One linked GL program and what the engine remembers of it: its uniform locations and the
// values each uniform last received. Programs built from the same two sources share one
// linked program while any of them lives, so the driver compiles and keeps each pair of
// shaders once however many engine programs (each with its own name and uniform state) use it.
// A pair linked once is stored as the driver's binary and, on later starts, linked from it
// without compiling (ProgramBinaryCache).
// Main thread only, like every GL call.

#include "engine/render/GL.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class LinkedProgram {
public:
    // The live program linked from these sources, or a newly linked one; null (logged with
    // `name`) when a shader does not compile or the program does not link.
    static std::shared_ptr<LinkedProgram> obtain(const char* vertexSource,
                                                 const char* fragmentSource,
                                                 const std::string& name);
    ~LinkedProgram();
    LinkedProgram(const LinkedProgram&) = delete;
    LinkedProgram& operator=(const LinkedProgram&) = delete;

    GLuint id() const { return _id; }
    GLint mvpLocation() const { return _mvpLocation; }
    // True when the program came from a stored binary, without compiling its sources.
    bool linkedFromBinary() const { return _fromBinary; }
    // -1 for names the program does not declare (or the compiler dropped).
    GLint uniformLocation(const std::string& name);
    // Uniform values go to the program in use and only when they differ from what it last
    // received: GL keeps uniform values per linked program, so this memory is shared too.
    void setUniformInt(GLint location, int value);
    // count: 1, 2 or 4 floats (a float, vec2 or vec4), or 16 (a mat4).
    void setUniformFloats(GLint location, int count, const float* values);

private:
    LinkedProgram(GLuint id, bool fromBinary);

    struct SentValue {
        int count = 0; // 0: nothing known yet; -1: an int
        int i = 0;
        float f[16] = {};
    };
    SentValue* sentValue(GLint location);

    GLuint _id = 0;
    bool _fromBinary = false;
    GLint _mvpLocation = -1;
    std::unordered_map<std::string, GLint> _uniformLocations;
    std::vector<SentValue> _sent;
};

} // namespace engine
