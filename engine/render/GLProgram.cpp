#include "engine/render/GLProgram.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

const char* kDefaultVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The texture-colour pair for vertices whose colour is opaque white: the same picture (the
// product with 1.0 changes nothing) with one varying less to interpolate per fragment.
const char* kTextureVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* kTextureFragment = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main()
{
    vec4 color = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alpha_value) discard;
    gl_FragColor = color;
}
)";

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

} // namespace

const char* GLProgram::defaultVertexSource() { return kDefaultVertex; }
const char* GLProgram::positionTextureColorFragmentSource() { return kTextureColorFragment; }
const char* GLProgram::positionTextureVertexSource() { return kTextureVertex; }
const char* GLProgram::positionTextureFragmentSource() { return kTextureFragment; }
const char* GLProgram::positionColorVertexSource() { return kColorVertex; }
const char* GLProgram::positionColorFragmentSource() { return kColorFragment; }
const char* GLProgram::alphaTestFragmentSource() { return kAlphaTestFragment; }

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& name)
{
    GLProgram* program = new GLProgram();
    return autoreleaseOrDelete(program, program->initWithByteArrays(vertexSource, fragmentSource, name));
}

GLProgram::~GLProgram()
{
    if (_program) gl::deleteProgram(_program);
}

GLuint GLProgram::compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        LOGE("render", "render: shader program \"%s\": %s shader does not compile: %s",
             _name.c_str(), type == GL_VERTEX_SHADER ? "vertex" : "fragment",
             infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                   const std::string& name)
{
    _name = name;
    if (!vertexSource || !fragmentSource) {
        LOGE("render", "render: shader program \"%s\" has no source", name.c_str());
        return false;
    }
    _textureTimesColor = std::strcmp(vertexSource, kDefaultVertex) == 0 &&
                         std::strcmp(fragmentSource, kTextureColorFragment) == 0;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        LOGE("render", "render: shader program \"%s\" does not link: %s", name.c_str(),
             infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    _uniformLocations.clear();
    _sent.clear();
    _mvpLocation = glGetUniformLocation(program, UNIFORM_NAME_MVP_MATRIX);
    // Samplers default to the units the engine binds: the node's texture on 0, extras on 1-3.
    gl::invalidateStateCache();
    gl::useProgram(program);
    const char* samplers[] = {UNIFORM_NAME_TEXTURE, "u_texture1", "u_texture2", "u_texture3"};
    for (int unit = 0; unit < 4; ++unit) {
        GLint loc = glGetUniformLocation(program, samplers[unit]);
        setUniformInt(loc, unit);
    }
    return true;
}

GLint GLProgram::getUniformLocation(const std::string& name) const
{
    if (!_program) return -1;
    auto it = _uniformLocations.find(name);
    if (it != _uniformLocations.end()) return it->second;
    GLint loc = glGetUniformLocation(_program, name.c_str());
    _uniformLocations.emplace(name, loc);
    return loc;
}

void GLProgram::use() const { gl::useProgram(_program); }

GLProgram::SentValue* GLProgram::sentValue(GLint location) const
{
    // Drivers number uniforms densely from 0; a far-off location is simply not remembered.
    constexpr GLint kMaxRemembered = 256;
    if (location < 0 || location >= kMaxRemembered) return nullptr;
    if (size_t(location) >= _sent.size()) _sent.resize(size_t(location) + 1);
    return &_sent[size_t(location)];
}

void GLProgram::setUniformMVP(const Mat4& mvp) const { setUniformFloats(_mvpLocation, 16, mvp.m); }

void GLProgram::setUniformInt(GLint location, int value) const
{
    if (location < 0) return;
    SentValue* sent = sentValue(location);
    if (sent) {
        if (sent->count == -1 && sent->i == value) return;
        sent->count = -1; // an int
        sent->i = value;
    }
    glUniform1i(location, value);
}

void GLProgram::setUniformFloats(GLint location, int count, const float* values) const
{
    if (location < 0 || !(count == 1 || count == 2 || count == 4 || count == 16)) return;
    SentValue* sent = sentValue(location);
    const size_t bytes = sizeof(float) * size_t(count);
    if (sent) {
        if (sent->count == count && std::memcmp(sent->f, values, bytes) == 0) return;
        sent->count = count;
        std::memcpy(sent->f, values, bytes);
    }
    switch (count) {
    case 1: glUniform1f(location, values[0]); break;
    case 2: glUniform2fv(location, 1, values); break;
    case 4: glUniform4fv(location, 1, values); break;
    default: glUniformMatrix4fv(location, 1, GL_FALSE, values); break;
    }
}

} // namespace engine
