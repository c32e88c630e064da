#pragma once
// Shader programs by name. Each of the engine's built-in programs is compiled when its name
// is first asked for, so start-up compiles only what the first frames draw. Replacing a name
// releases the old program once nobody else holds it.

#include <cstddef>  // before Map.h, which uses size_t

#include "engine/base/Map.h"

#include <set>
#include <string>

namespace engine {

class GLProgram;

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Drops every program (tests, context loss); built-ins come back on next use.
    static void destroyInstance();

    GLProgram* getGLProgram(const std::string& name);
    // Retains the program; null is refused with a log line.
    void addGLProgram(GLProgram* program, const std::string& name);
    void removeGLProgram(const std::string& name);

private:
    GLProgramCache() = default;
    // Compiles the built-in program of that name unless it was compiled, replaced or removed
    // before; any other name is left alone.
    void loadBuiltin(const std::string& name);

    Map<std::string, GLProgram*> _programs;
    // Built-in names that no longer load on use: compiled once, or replaced, or removed.
    std::set<std::string> _builtinsSettled;
};

} // namespace engine
