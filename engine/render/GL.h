#pragma once
// OpenGL ES 2 for the engine: the GLES2 headers, GL_CHECK (in debug builds it logs any GL error
// with the call, file and line), and a small cache of bound state so batches skip redundant
// binds. The cache lives as long as the context, across flushes and frames: code that changes
// GL state behind its back (raw GL in a custom command, a foreign library on the same context)
// calls gl::invalidateStateCache() afterwards.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine::gl {

// Logs "render: GL error 0x.... after <call> at <file>:<line>" for every pending error.
void checkError(const char* call, const char* file, int line);

void useProgram(GLuint program);
// Binds a 2D texture on a texture unit (0..7).
void bindTexture2D(unsigned unit, GLuint texture);
// Binds a 2D texture on a unit and sets its min and mag filter.
void setTexture2DFilter(unsigned unit, GLuint texture, GLenum filter);
// Enables blending with the factors, or disables it for ONE/ZERO.
void blendFunc(GLenum src, GLenum dst);
// Binds a buffer object to GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
void bindBuffer(GLenum target, GLuint buffer);
void deleteBuffer(GLuint buffer);
// Bumped by every invalidation: state that is not cached here (vertex attribute pointers)
// is set again when the generation it was set in has passed.
unsigned stateGeneration();
// Forgets a deleted texture or program so a new object with the same name binds again.
void deleteTexture(GLuint texture);
void deleteProgram(GLuint program);
void invalidateStateCache();

} // namespace engine::gl

#if defined(ENGINE_GL_CHECKS) && ENGINE_GL_CHECKS
#define GL_CHECK(call)                                          \
    do {                                                        \
        call;                                                   \
        ::engine::gl::checkError(#call, __FILE__, __LINE__);    \
    } while (0)
#else
#define GL_CHECK(call) \
    do {               \
        call;          \
    } while (0)
#endif
