/*
 * Stores uniform values by name for one program and sends them when a batch draws. Setters find or
 * add an entry through slot(), which resolves the location once; apply() then selects the program
 * and walks the entries. States are either made fresh by create() or shared through a static map
 * keyed by program. Each state retains its program and the textures set on it, and releases them
 * in its destructor.
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <unordered_map>

namespace engine {

namespace {
// One shared state per program, as `getOrCreate...` hands out.
std::unordered_map<GLProgram*, GLProgramState*>& sharedStates()
{
    static std::unordered_map<GLProgram*, GLProgramState*> states;
    return states;
}
} // namespace

GLProgramState* GLProgramState::create(GLProgram* program)
{
    if (!program) return nullptr;
    GLProgramState* state = new GLProgramState();
    state->init(program);
    state->autorelease();
    return state;
}

bool GLProgramState::init(GLProgram* program)
{
    // There is no null check here: create() and getOrCreateWithGLProgram() both turn null away
    // before calling.
    _program = program;
    _program->retain();
    return true;
}

GLProgramState::~GLProgramState()
{
    for (Uniform& u : _uniforms) {
        if (u.texture) u.texture->release();
    }
    if (_program) _program->release();
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
    if (!program) {
        LOGE("render", "render: no shader program named \"%s\"", name.c_str());
        return nullptr;
    }
    return getOrCreateWithGLProgram(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program)
{
    if (!program) return nullptr;
    auto& states = sharedStates();
    auto it = states.find(program);
    if (it != states.end()) return it->second;
    GLProgramState* state = new GLProgramState();
    state->init(program);
    // The state is not autoreleased, so callers that keep the pointer must retain it. The state's
    // hold on its program keeps the map key valid.
    states.emplace(program, state); // the map holds the creation reference
    return state;
}

void GLProgramState::removeSharedState(GLProgram* program)
{
    auto& states = sharedStates();
    auto it = states.find(program);
    if (it == states.end()) return;
    GLProgramState* state = it->second;
    // The entry goes before the release, so the map never holds a pointer to a state that may just
    // have been destroyed. A state that others still retain lives on, but is no longer handed out.
    states.erase(it);
    state->release();
}

void GLProgramState::removeAllSharedStates()
{
    auto& states = sharedStates();
    // The entries move to a local map first, so anything that reaches the shared map during the
    // releases finds it empty and cannot disturb this loop.
    auto old = std::move(states);
    states.clear();
    for (auto& entry : old) entry.second->release();
}

void GLProgramState::removeUnusedSharedStates()
{
    auto& states = sharedStates();
    for (auto it = states.begin(); it != states.end();) {
        GLProgramState* state = it->second;
        // A count of 1 on the state is the map's own reference, and a count of 1 on the program is
        // the state's. One more holder on either side keeps the pair.
        if (state->getReferenceCount() == 1 && it->first->getReferenceCount() == 1) {
            it = states.erase(it);
            state->release();
        } else {
            ++it;
        }
    }
}

// Setting a name again with another type changes its kind but keeps its location. The returned
// pointer goes into a vector that may reallocate, so use it before the next slot() call.
GLProgramState::Uniform* GLProgramState::slot(const std::string& name, Kind kind)
{
    for (Uniform& u : _uniforms) {
        if (u.name == name) {
            u.kind = kind;
            return &u;
        }
    }
    Uniform u;
    u.name = name;
    u.kind = kind;
    // The result is kept even when it is -1, so an undeclared name is looked up once and then
    // skipped by apply().
    u.location = _program->getUniformLocation(name);
    _uniforms.push_back(u);
    return &_uniforms.back();
}

void GLProgramState::setUniformInt(const std::string& name, int value)
{
    slot(name, Kind::Int)->i = value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value)
{
    slot(name, Kind::Float)->f[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    Uniform* u = slot(name, Kind::Vec2);
    u->f[0] = value.x;
    u->f[1] = value.y;
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value)
{
    Uniform* u = slot(name, Kind::Vec4);
    u->f[0] = value.x;
    u->f[1] = value.y;
    u->f[2] = value.z;
    u->f[3] = value.w;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value)
{
    std::memcpy(slot(name, Kind::Mat4)->f, value.m, sizeof value.m);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture)
{
    Uniform* u = slot(name, Kind::Texture);
    if (u->location < 0) return; // not declared (or optimised away): no unit, nothing bound
    if (u->unit == 0) {
        // Units 1 to 7 are given out in turn. An eighth sampler finds _nextUnit at 8, is logged
        // once, and gets location -1, so later calls return early and apply() skips it.
        if (_nextUnit > kMaxTextureUnit) {
            LOGE("render", "render: program \"%s\": no texture unit left for \"%s\"",
                 _program->getName().c_str(), name.c_str());
            u->location = -1;
            return;
        }
        u->unit = _nextUnit++;
    }
    // Retaining before releasing matters when the same texture is set again: the other order could
    // destroy it in between.
    if (texture) texture->retain();
    if (u->texture) u->texture->release();
    u->texture = texture;
}

unsigned GLProgramState::getTextureUnit(const std::string& name) const
{
    for (const Uniform& u : _uniforms) {
        if (u.name == name) return u.kind == Kind::Texture && u.location >= 0 ? u.unit : 0;
    }
    return 0;
}

void GLProgramState::apply(const Mat4& mvp)
{
    // The program skips values it already holds, so a batch after a batch of the same program
    // sends nothing.
    _program->use();
    _program->setUniformMVP(mvp);
    for (const Uniform& u : _uniforms) {
        if (u.location < 0) continue;
        switch (u.kind) {
        case Kind::Int: _program->setUniformInt(u.location, u.i); break;
        case Kind::Float: _program->setUniformFloats(u.location, 1, u.f); break;
        case Kind::Vec2: _program->setUniformFloats(u.location, 2, u.f); break;
        case Kind::Vec4: _program->setUniformFloats(u.location, 4, u.f); break;
        case Kind::Mat4: _program->setUniformFloats(u.location, 16, u.f); break;
        case Kind::Texture:
            if (u.unit == 0) break;
            // A null texture binds 0 but keeps its unit, so setting one later reuses the same
            // unit.
            gl::bindTexture2D(u.unit, u.texture ? u.texture->getName() : 0);
            _program->setUniformInt(u.location, GLint(u.unit));
            break;
        }
    }
}

} // namespace engine
