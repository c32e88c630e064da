/*
 * Hands out shared GL programs and avoids repeating uniform uploads. obtain looks for a live
 * program first, then for a stored binary, and compiles the sources only when both fail. The
 * constructor then points the samplers at their texture units. After that the setters compare each
 * value with the record kept for its location and call GL only on a change, so uniforms set around
 * these setters would make the records stale.
 */
#include "engine/render/LinkedProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramBinaryCache.h"

#include <cstring>

namespace engine {

namespace {

// Keyed by both sources. A dead program's entry stays until its sources are linked again: there
// are only as many keys as the game has shader pairs, and a program never touches the table
// when it dies (programs may outlive the table at process exit).
std::unordered_map<std::string, std::weak_ptr<LinkedProgram>>& livePrograms()
{
    static std::unordered_map<std::string, std::weak_ptr<LinkedProgram>> programs;
    return programs;
}

// The reported length includes the terminating zero, so 1 means an empty log.
std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no message)";
    std::vector<char> text(size_t(length) + 1, '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    // Keep the driver's message on the one log line.
    for (char& c : s) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return s;
}

// Returns 0 after logging when compilation fails; otherwise the caller owns the shader and must
// delete it.
GLuint compile(GLenum type, const char* source, const std::string& name)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        LOGE("render", "render: shader program \"%s\": %s shader does not compile: %s",
             name.c_str(), type == GL_VERTEX_SHADER ? "vertex" : "fragment",
             infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint compileAndLink(const char* vertexSource, const char* fragmentSource, const std::string& name)
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment shader is not tried after a failed vertex shader, so one failure gives one log
    // line.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect at the next link, so they must be bound before glLinkProgram.
    for (const GLProgram::AttributeSlot& a : GLProgram::ATTRIBUTE_SLOTS) {
        glBindAttribLocation(program, a.slot, a.name);
    }
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        LOGE("render", "render: shader program \"%s\" does not link: %s", name.c_str(),
             infoLog(program, true).c_str());
        glDeleteProgram(program);
        return 0;
    }
    // Only a program that linked is stored, under the same two sources that obtain later loads it
    // with.
    programbinary::store(program, vertexSource, fragmentSource);
    return program;
}

} // namespace

std::shared_ptr<LinkedProgram> LinkedProgram::obtain(const char* vertexSource,
                                                     const char* fragmentSource,
                                                     const std::string& name)
{
    // The zero byte keeps the pair unambiguous: "ab" with "c" and "a" with "bc" get different
    // keys, and a C string cannot contain it.
    std::string key = std::string(vertexSource) + '\0' + fragmentSource;
    auto& programs = livePrograms();
    auto found = programs.find(key);
    if (found != programs.end()) {
        // lock gives null for a program that has died, and the code below then replaces its entry.
        if (std::shared_ptr<LinkedProgram> live = found->second.lock()) return live;
    }
    GLuint id = programbinary::load(vertexSource, fragmentSource);
    const bool fromBinary = id != 0;
    if (!fromBinary) id = compileAndLink(vertexSource, fragmentSource, name);
    if (!id) return nullptr;
    std::shared_ptr<LinkedProgram> program(new LinkedProgram(id, fromBinary));
    // The table holds a weak reference, so the program lives only as long as the callers'
    // pointers.
    programs[std::move(key)] = program;
    return program;
}

LinkedProgram::LinkedProgram(GLuint id, bool fromBinary) : _id(id), _fromBinary(fromBinary)
{
    _mvpLocation = glGetUniformLocation(id, GLProgram::UNIFORM_NAME_MVP_MATRIX);
    // Samplers default to the units the engine binds: the node's texture on 0, extras on 1-3.
    gl::invalidateStateCache();
    // setUniformInt writes to the program in use, so the new one must be current before the
    // samplers are set.
    gl::useProgram(id);
    const char* samplers[] = {GLProgram::UNIFORM_NAME_TEXTURE, "u_texture1", "u_texture2",
                              "u_texture3"};
    for (int unit = 0; unit < 4; ++unit) {
        // A sampler the shaders do not declare has location -1, which setUniformInt ignores.
        setUniformInt(glGetUniformLocation(id, samplers[unit]), unit);
    }
}

LinkedProgram::~LinkedProgram() { gl::deleteProgram(_id); }

GLint LinkedProgram::uniformLocation(const std::string& name)
{
    auto it = _uniformLocations.find(name);
    if (it != _uniformLocations.end()) return it->second;
    GLint loc = glGetUniformLocation(_id, name.c_str());
    // A missing name is remembered as -1 too, so GL is asked once per name.
    _uniformLocations.emplace(name, loc);
    return loc;
}

// The pointer is good only until the next call, since growing _sent can move its entries.
LinkedProgram::SentValue* LinkedProgram::sentValue(GLint location)
{
    // Drivers number uniforms densely from 0; a far-off location is simply not remembered.
    constexpr GLint kMaxRemembered = 256;
    if (location < 0 || location >= kMaxRemembered) return nullptr;
    if (size_t(location) >= _sent.size()) _sent.resize(size_t(location) + 1);
    return &_sent[size_t(location)];
}

void LinkedProgram::setUniformInt(GLint location, int value)
{
    if (location < 0) return;
    SentValue* sent = sentValue(location);
    if (sent) {
        // count also records the type: an int 1 followed by a float 1.0 at one location differs in
        // count and is sent.
        if (sent->count == -1 && sent->i == value) return;
        sent->count = -1;
        sent->i = value;
    }
    glUniform1i(location, value);
}

void LinkedProgram::setUniformFloats(GLint location, int count, const float* values)
{
    if (location < 0 || !(count == 1 || count == 2 || count == 4 || count == 16)) return;
    SentValue* sent = sentValue(location);
    const size_t bytes = sizeof(float) * size_t(count);
    if (sent) {
        // Compares bits, not numbers: 0.0 and -0.0 count as different and are sent, which costs a
        // call but never skips a change.
        if (sent->count == count && std::memcmp(sent->f, values, bytes) == 0) return;
        sent->count = count;
        std::memcpy(sent->f, values, bytes);
    }
    switch (count) {
    case 1: glUniform1f(location, values[0]); break;
    case 2: glUniform2fv(location, 1, values); break;
    case 4: glUniform4fv(location, 1, values); break;
    // Only 16 gets here, as other counts were turned away at the top.
    default: glUniformMatrix4fv(location, 1, GL_FALSE, values); break;
    }
}

} // namespace engine
