/*
 * Holds the engine's GLSL ES sources and wraps a linked program object behind a reference-counted
 * handle. Creation passes the two sources to LinkedProgram::obtain and keeps the shared result;
 * the uniform, location and use calls then forward to it. Without a linked program the handle
 * stays harmless to call: its id is 0, locations are -1 and uniform calls do nothing. Uniform
 * setters act on the program in use, so use() has to come first.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/LinkedProgram.h"

#include <cstring>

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

// The output is the plain product of vertex colour and texel: a vertex alpha of 0.5 over a texel
// alpha of 0.5 gives 0.25.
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

// The test runs on the product, not on the texture's alpha alone: vertex alpha 0.5 times texel
// alpha 0.8 is 0.4, which is discarded at a threshold of 0.5. A result equal to the threshold is
// discarded too.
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

GLProgram::~GLProgram() = default;

// Returns false for a missing source, or when obtain yields no linked program; the name is stored
// first, so it is set even then.
bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                   const std::string& name)
{
    _name = name;
    if (!vertexSource || !fragmentSource) {
        LOGE("render", "render: shader program \"%s\" has no source", name.c_str());
        return false;
    }
    // strcmp compares the text rather than the pointers, so a caller's own copy of the two sources
    // counts as well. Both stages must match exactly; one extra space in either makes this false.
    _textureTimesColor = std::strcmp(vertexSource, kDefaultVertex) == 0 &&
                         std::strcmp(fragmentSource, kTextureColorFragment) == 0;
    _linked = LinkedProgram::obtain(vertexSource, fragmentSource, name);
    return _linked != nullptr;
}

GLuint GLProgram::getProgram() const { return _linked ? _linked->id() : 0; }

GLint GLProgram::getUniformLocation(const std::string& name) const
{
    return _linked ? _linked->uniformLocation(name) : -1;
}

// With nothing linked this selects program 0, which in GL means no current program.
void GLProgram::use() const { gl::useProgram(getProgram()); }

void GLProgram::setUniformMVP(const Mat4& mvp) const
{
    // 16 is the number of floats in the 4x4 matrix.
    if (_linked) _linked->setUniformFloats(_linked->mvpLocation(), 16, mvp.m);
}

void GLProgram::setUniformInt(GLint location, int value) const
{
    if (_linked) _linked->setUniformInt(location, value);
}

void GLProgram::setUniformFloats(GLint location, int count, const float* values) const
{
    if (_linked) _linked->setUniformFloats(location, count, values);
}

} // namespace engine
