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
    GLProgramState::removeAllSharedStates();
    instance().reset();
}

void GLProgramCache::loadDefaultPrograms()
{
    _defaultsLoaded = true;
    struct Builtin {
        const char* name;
        const char* vs;
        const char* fs;
    };
    const Builtin builtins[] = {
        {GLProgram::SHADER_POSITION_TEXTURE_COLOR, GLProgram::defaultVertexSource(),
         GLProgram::positionTextureColorFragmentSource()},
        {GLProgram::SHADER_POSITION_COLOR, GLProgram::positionColorVertexSource(),
         GLProgram::positionColorFragmentSource()},
        {GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST, GLProgram::defaultVertexSource(),
         GLProgram::alphaTestFragmentSource()},
    };
    for (const Builtin& b : builtins) {
        if (_programs.at(b.name)) continue;
        if (GLProgram* p = GLProgram::createWithByteArrays(b.vs, b.fs, b.name)) {
            _programs.insert(b.name, p);
        }
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name)
{
    if (!_defaultsLoaded) loadDefaultPrograms();
    return _programs.at(name);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name)
{
    if (!program) {
        LOGE("render", "render: program cache: null program for \"%s\" refused", name.c_str());
        return;
    }
    if (!_defaultsLoaded) loadDefaultPrograms();
    GLProgram* old = _programs.at(name);
    if (old == program) return;
    if (old) GLProgramState::removeSharedState(old);
    _programs.insert(name, program);
}

void GLProgramCache::removeGLProgram(const std::string& name)
{
    if (GLProgram* old = _programs.at(name)) {
        GLProgramState::removeSharedState(old);
        _programs.erase(name);
    }
}

} // namespace engine
