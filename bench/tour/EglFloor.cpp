/*
 * Measures the cost of a minimal GLES 2 frame by opening a context without a window, building an
 * offscreen target and a textured quad, and timing a clear, a draw and a finish per frame. The
 * three setup steps run in that order because each relies on the context or bindings left by the
 * one before. The first to fail writes the error text and stops the run. The bindings then stay
 * untouched through the frame loop, which is why the loop sets no state except the clear colour.
 * GL and EGL objects belong to a local Context whose destructor frees them on each way out.
 */
#include "EglFloor.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <chrono>

namespace {

constexpr int kWarmUpFrames = 10;

// Corners run from -1 to 1 and texture coordinates from 0 to 1: -1 * 0.5 + 0.5 is 0, and 1 * 0.5 +
// 0.5 is 1.
const char* const kVertexShader = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// GLES 2 gives fragment shaders no default float precision, so the varying would not compile
// without the precision line.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv); }
)";

// Returns 0 when compilation fails; makeQuad tests for that after the link.
GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// Everything the floor makes, released in reverse order whatever step failed.
struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // Zero means not made yet. GL ignores 0 in the delete calls, so the destructor can run after a
    // setup that stopped halfway.
    GLuint fbo = 0, colour = 0, depthStencil = 0, texture = 0, program = 0, buffer = 0;

    ~Context()
    {
        // Without a context no GL object was made, and GL calls need a current one.
        if (context != EGL_NO_CONTEXT) {
            glDeleteBuffers(1, &buffer);
            glDeleteProgram(program);
            glDeleteTextures(1, &texture);
            glDeleteRenderbuffers(1, &depthStencil);
            glDeleteRenderbuffers(1, &colour);
            glDeleteFramebuffers(1, &fbo);
            // Released first, because EGL puts off destroying a context while it is still current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
    }

    bool open(std::string& error)
    {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            error = "EGL has no eglGetPlatformDisplayEXT";
            return false;
        }
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        // The order matters: the display must be initialised before use, and the bound API decides
        // which kind of context eglCreateContext makes.
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) ||
            !eglBindAPI(EGL_OPENGL_ES_API)) {
            error = "no surfaceless EGL display";
            return false;
        }
        // As the runner asks: surfaceless configs offer pbuffers, not windows (the default).
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as
        // well.
        if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
            error = "no GLES2 EGL config";
            return false;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
        // With no surface there is no default framebuffer to draw into; makeTarget has to supply
        // one.
        if (context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            error = "no GLES2 context";
            return false;
        }
        return true;
    }

    // Leaves its framebuffer bound, so all later drawing lands there.
    bool makeTarget(int width, int height, std::string& error)
    {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* GL_DEPTH24_STENCIL8_OES */, width, height);
        // One packed buffer serves both depth and stencil. Core GLES 2 has no combined attachment
        // point, so it is attached twice.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the framebuffer is incomplete";
            return false;
        }
        glViewport(0, 0, width, height);
        return true;
    }

    bool makeQuad(int width, int height, std::string& error)
    {
        // A frame-sized picture with something in it, as a full-screen background would be.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<unsigned char>((i * 37) >> 3);
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // No mipmaps are uploaded, so the default minifying filter would leave the texture
        // incomplete. Clamping is needed too: core GLES 2 cannot repeat a texture whose sides are
        // not powers of two, such as 640 by 960.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Takes effect only at the next link, so it must precede glLinkProgram. Location 0 is the
        // one the vertex array setup below uses.
        glBindAttribLocation(program, 0, "a_position");
        glLinkProgram(program);
        // Attached shaders are only marked here and live on until the program goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!vs || !fs || !linked) {
            error = "the quad's shaders did not build";
            return false;
        }
        // glUniform1i writes to the program in use, so this comes first.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        // Bottom left, bottom right, top left, top right: as a strip, two triangles that cover the
        // whole target.
        const GLfloat corners[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // The texture's alpha varies, so each pixel is mixed with the cleared colour instead of
        // just replacing it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return true;
    }
};

} // namespace

FloorResult measureEglFloor(int width, int height, int frames)
{
    FloorResult result;
    Context gl;
    if (!gl.open(result.error) || !gl.makeTarget(width, height, result.error) ||
        !gl.makeQuad(width, height, result.error)) {
        return result;
    }
    using Clock = std::chrono::steady_clock;
    // The first frames upload the texture and finish the shaders: they are not counted.
    for (int i = -kWarmUpFrames; i < frames; ++i) {
        // Counting starts at -10, so 600 requested frames draw 610 and record the last 600.
        Clock::time_point start = Clock::now();
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // GL may only queue the calls above; without this wait the clock would time their
        // submission, not the drawing.
        glFinish();
        if (i >= 0) {
            result.frameMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    // GL keeps an error until it is read, so one check here also catches errors raised during
    // setup. The times stay in the result even then, so callers must look at ok first.
    result.ok = glGetError() == GL_NO_ERROR;
    if (!result.ok) {
        result.error = "a GL error while drawing";
    }
    return result;
}
