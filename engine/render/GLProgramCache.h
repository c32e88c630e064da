#pragma once
// Shader programs by name, with the engine's built-in programs loaded on first use.
// Replacing a name releases the old program once nobody else holds it.

#include <cstddef>  // before Map.h, which uses size_t

#include "engine/base/Map.h"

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
    void loadDefaultPrograms();

    Map<std::string, GLProgram*> _programs;
    bool _defaultsLoaded = false;
};

} // namespace engine
