/*
 * Filters GL state changes through one static record of what was last sent, so repeating a bind
 * costs a comparison instead of a driver call. The binding functions compare, call GL, then update
 * the record; the delete functions first wipe entries that match the dying object. A generation
 * counter runs alongside for callers that track state of their own, and it moves on when the
 * record is reset or a buffer is deleted.
 */
#include "engine/render/GL.h"

#include "engine/base/Log.h"

namespace engine::gl {

namespace {
constexpr unsigned kUnits = 8;
constexpr GLuint kUnknown = ~0u;
// What we last sent; kUnknown forces the next call through.
struct StateCache {
    GLuint program = kUnknown;
    GLuint textures[kUnits] = {kUnknown, kUnknown, kUnknown, kUnknown,
                               kUnknown, kUnknown, kUnknown, kUnknown};
    unsigned activeUnit = kUnknown;
    // -1 equals neither 0 nor 1, so the first blendFunc after a reset sends an enable or a
    // disable.
    int blendOn = -1;
    GLenum src = kUnknown, dst = kUnknown;
    GLuint arrayBuffer = kUnknown, elementBuffer = kUnknown;
};
unsigned& generation()
{
    static unsigned g = 0;
    return g;
}
StateCache& cache()
{
    static StateCache c;
    return c;
}
void activateUnit(StateCache& c, unsigned unit)
{
    if (c.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        c.activeUnit = unit;
    }
}
} // namespace

void checkError(const char* call, const char* file, int line)
{
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        LOGE("render", "GL error 0x%04X after %s at %s:%d", e, call, file, line);
    }
}

void invalidateStateCache()
{
    cache() = StateCache{};
    ++generation();
}

unsigned stateGeneration() { return generation(); }

void useProgram(GLuint program)
{
    StateCache& c = cache();
    if (c.program != program) {
        glUseProgram(program);
        c.program = program;
    }
}

void bindTexture2D(unsigned unit, GLuint texture)
{
    StateCache& c = cache();
    // Units of 8 and up are ignored. The early return leaves the active unit as it was, so a
    // caller that goes on to change the texture must activate the unit itself.
    if (unit >= kUnits || c.textures[unit] == texture) return;
    activateUnit(c, unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    c.textures[unit] = texture;
}

void setTexture2DFilter(unsigned unit, GLuint texture, GLenum filter)
{
    if (unit >= kUnits) return;
    bindTexture2D(unit, texture);
    // Bound already, it may still sit on another unit than the active one.
    activateUnit(cache(), unit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
}

void blendFunc(GLenum src, GLenum dst)
{
    StateCache& c = cache();
    int on = (src == GL_ONE && dst == GL_ZERO) ? 0 : 1;
    if (c.blendOn != on) {
        if (on) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        c.blendOn = on;
    }
    // Factors stay recorded while blending is off: going from GL_SRC_ALPHA/GL_ONE to
    // GL_ONE/GL_ZERO and back sends one disable and one enable, but no second glBlendFunc.
    if (on && (c.src != src || c.dst != dst)) {
        glBlendFunc(src, dst);
        c.src = src;
        c.dst = dst;
    }
}

void bindBuffer(GLenum target, GLuint buffer)
{
    StateCache& c = cache();
    GLuint& bound = target == GL_ELEMENT_ARRAY_BUFFER ? c.elementBuffer : c.arrayBuffer;
    if (bound == buffer) return;
    glBindBuffer(target, buffer);
    bound = buffer;
}

void deleteBuffer(GLuint buffer)
{
    StateCache& c = cache();
    if (c.arrayBuffer == buffer) c.arrayBuffer = kUnknown;
    if (c.elementBuffer == buffer) c.elementBuffer = kUnknown;
    // Attribute pointers into a deleted buffer are gone too.
    ++generation();
    glDeleteBuffers(1, &buffer);
}

void deleteTexture(GLuint texture)
{
    StateCache& c = cache();
    // The same texture may be bound on several units, so the scan does not stop at a match.
    for (GLuint& t : c.textures) {
        if (t == texture) t = kUnknown;
    }
    glDeleteTextures(1, &texture);
}

void deleteProgram(GLuint program)
{
    StateCache& c = cache();
    if (c.program == program) c.program = kUnknown;
    glDeleteProgram(program);
}

} // namespace engine::gl
