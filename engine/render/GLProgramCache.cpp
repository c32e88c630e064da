/*
 * Keeps shader programs by name and compiles a built-in one on the first request for it. A lookup
 * tries the map, then loadBuiltin, then the map again, so an unknown name or a failed compile
 * comes out as null. The set of settled names decides whether a built-in may still be compiled,
 * and replacing or removing a program also drops its shared GLProgramState.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<GLProgramCache>& instance()
{
    static std::unique_ptr<GLProgramCache> cache;
    return cache;
}
} // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    auto& cache = instance();
    if (!cache) cache.reset(new GLProgramCache());
    return cache.get();
}

void GLProgramCache::destroyInstance()
{
    // Shared states retain their programs, so they go first; otherwise those programs would
    // outlive the cache.
    GLProgramState::removeAllSharedStates();
    instance().reset();
}

void GLProgramCache::loadBuiltin(const std::string& name)
{
    struct Builtin {
        const char* name;
        const char* (*vs)();
        const char* (*fs)();
    };
    static const Builtin builtins[] = {
        {GLProgram::SHADER_POSITION_TEXTURE_COLOR, &GLProgram::defaultVertexSource,
         &GLProgram::positionTextureColorFragmentSource},
        {GLProgram::SHADER_POSITION_COLOR, &GLProgram::positionColorVertexSource,
         &GLProgram::positionColorFragmentSource},
        {GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST, &GLProgram::defaultVertexSource,
         &GLProgram::alphaTestFragmentSource},
    };
    for (const Builtin& b : builtins) {
        if (name != b.name) continue;
        // The name is settled before compiling, so a source that fails to build is tried once and
        // not again at each lookup.
        if (!_builtinsSettled.insert(name).second) return;
        if (GLProgram* p = GLProgram::createWithByteArrays(b.vs(), b.fs(), b.name)) {
            _programs.insert(b.name, p);
        }
        return;
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name)
{
    if (GLProgram* program = _programs.at(name)) return program;
    loadBuiltin(name);
    return _programs.at(name);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name)
{
    if (!program) {
        LOGE("render", "render: program cache: null program for \"%s\" refused", name.c_str());
        return;
    }
    // A game program under a built-in name takes its place for good.
    _builtinsSettled.insert(name);
    GLProgram* old = _programs.at(name);
    if (old == program) return;
    // This runs while the map still holds the old program, so the pointer used as the key is still
    // valid.
    if (old) GLProgramState::removeSharedState(old);
    _programs.insert(name, program);
}

void GLProgramCache::removeGLProgram(const std::string& name)
{
    // Without this entry, the next lookup would compile a removed built-in again.
    _builtinsSettled.insert(name);
    if (GLProgram* old = _programs.at(name)) {
        GLProgramState::removeSharedState(old);
        _programs.erase(name);
    }
}

} // namespace engine
