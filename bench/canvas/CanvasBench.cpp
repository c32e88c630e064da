// Painting work on a 640 x 960 canvas: 1,000 brush stamps of 64 x 64 per frame (each stamp drawn
// at once, as the canvases do so that per-stamp uniforms apply) and one full-screen blended quad
// per frame, through the engine (sprite + render texture + renderer) and through a raw GL loop
// doing the same draws with the same shader source and no engine in between.

#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Measures each of the two workloads twice, once through the engine and once with plain GL calls,
// in milliseconds per frame. Both sides take their pixels from brushPixels and their positions
// from stampAt, so they draw the same pictures in the same places. Engine and Raw create their
// objects in their constructors, outside the timed loop; each iteration then binds the canvas,
// draws, and ends in glFinish so that queued GL work is counted in the frame that issued it. Raw
// makes GL calls as soon as it is built, so a TestApp must already be set up and hasGL checked.
constexpr int kCanvasW = 640, kCanvasH = 960, kBrush = 64, kStamps = 1000;

// Alpha falls off linearly from the centre and is cut to a whole number. For size 64, the texel at
// (32, 32) gets 255, the one at (48, 32) has d = 0.5 and gets 127 with red 127 and green 63, and
// the corners, with d above 1, get 0.
std::vector<unsigned char> brushPixels(int size)
{
    std::vector<unsigned char> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - size / 2.f, y - size / 2.f) / (size / 2.f);
            uint8_t a = uint8_t(d >= 1.f ? 0 : 255 * (1.f - d));
            unsigned char* p = &px[(size_t(y) * size + x) * 4];
            p[0] = a; p[1] = uint8_t(a / 2); p[2] = 0; p[3] = a; // premultiplied
        }
    }
    return px;
}

// Centres stay within x 40 to 600 and y 40 to 920, so a 64-pixel stamp reaches 8 pixels from the
// edge at most and is never clipped. The frame number shifts the phase, so the stamps move between
// frames.
Vec2 stampAt(int i, int frame)
{
    float t = float(i) * 0.173f + float(frame) * 0.01f;
    return Vec2(320.f + 280.f * std::sin(t * 1.3f), 480.f + 440.f * std::cos(t));
}

struct Engine {
    TestApp app;
    RefPtr<RenderTexture> canvas;
    RefPtr<Sprite> brush;
    RefPtr<Sprite> overlay;
    bool ok = false;
    Engine()
    {
        app.setUp();
        if (!TestApp::hasGL()) return;
        canvas.reset(RenderTexture::create(kCanvasW, kCanvasH));
        auto px = brushPixels(kBrush);
        brush.reset(Sprite::createWithTexture(
            Texture2D::createWithData(px.data(), px.size(), kBrush, kBrush, true)));
        auto big = brushPixels(256);
        overlay.reset(Sprite::createWithTexture(
            Texture2D::createWithData(big.data(), big.size(), 256, 256, true)));
        // With the anchor in the corner, the scale alone makes the picture cover the canvas: 256 x
        // 2.5 = 640 and 256 x 3.75 = 960, the rectangle the raw loop passes to quad().
        overlay->setAnchorPoint(Vec2::ZERO);
        overlay->setScale(kCanvasW / 256.f, kCanvasH / 256.f);
        ok = canvas && brush && overlay;
    }
    ~Engine() { app.tearDown(); }
};

// The raw loop's GL objects: the engine's own shader sources compiled directly.
struct Raw {
    GLuint program = 0, fbo = 0, target = 0, brushTex = 0, overlayTex = 0, vbo = 0;
    GLint mvp = -1;
    Raw()
    {
        auto compile = [](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, GLProgram::defaultVertexSource()));
        glAttachShader(program,
                       compile(GL_FRAGMENT_SHADER, GLProgram::positionTextureColorFragmentSource()));
        // Attribute locations take effect only at the next link, so these calls must stay before
        // glLinkProgram. quad() relies on the numbers 0, 1 and 2.
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glBindAttribLocation(program, 2, "a_texCoord");
        glLinkProgram(program);
        mvp = glGetUniformLocation(program, "u_MVPMatrix");
        auto texture = [](int size, const std::vector<unsigned char>& px) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         px.empty() ? nullptr : px.data());
            // GL's default minification filter expects mipmaps; with only level 0 uploaded, the
            // texture would be incomplete without this line.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            return t;
        };
        brushTex = texture(kBrush, brushPixels(kBrush));
        overlayTex = texture(256, brushPixels(256));
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kCanvasW, kCanvasH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGenBuffers(1, &vbo);
    }
    ~Raw()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteFramebuffers(1, &fbo);
        GLuint t[] = {target, brushTex, overlayTex};
        glDeleteTextures(3, t);
        glDeleteProgram(program);
        // Raw has bound and deleted objects with direct GL calls, so the state the engine
        // remembers may no longer hold when later engine code draws in this process.
        gl::invalidateStateCache();
    }
    // One textured quad at (x, y) of w x h, as the engine's vertex layout has it.
    void quad(float x, float y, float w, float h)
    {
        struct V { float x, y, z; uint8_t c[4]; float u, v; };
        // Triangle strip order: lower left, lower right, upper left, upper right. v is 1 along the
        // lower edge, so the first row of the uploaded pixels appears at the top.
        const V v[4] = {{x, y, 0, {255, 255, 255, 255}, 0, 1},
                        {x + w, y, 0, {255, 255, 255, 255}, 1, 1},
                        {x, y + h, 0, {255, 255, 255, 255}, 0, 0},
                        {x + w, y + h, 0, {255, 255, 255, 255}, 1, 0}};
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // The byte offsets follow from V: three floats end at 12, four colour bytes end at 16, and
        // the texture coordinates follow. A field added to V must be matched here.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)0);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), (void*)12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)16);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    void begin()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kCanvasW, kCanvasH);
        glUseProgram(program);
        Mat4 proj = Mat4::orthographic(0, kCanvasW, 0, kCanvasH, -1024, 1024);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, proj.m);
        glEnable(GL_BLEND);
        // Source colours are already multiplied by alpha, so they are added whole: a texel with
        // alpha 127 keeps about half of what lies beneath.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
    }
};

void BM_EngineBrushStamps(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        e.canvas->begin();
        for (int i = 0; i < kStamps; ++i) {
            e.brush->setPosition(stampAt(i, frame));
            e.brush->visit();
            // Without a flush per stamp, sprites sharing one texture could be merged into fewer
            // draws, and the comparison with the raw loop's 1,000 glDrawArrays calls would no
            // longer be like for like.
            renderer->flush();
        }
        e.canvas->end();
        glFinish();
    }
    state.counters["stamps_per_frame"] = kStamps;
}

void BM_RawGlBrushStamps(benchmark::State& state)
{
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        // The enclosing block destroys raw before app.tearDown(), because its destructor still
        // needs the GL context.
        Raw raw;
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            raw.begin();
            glBindTexture(GL_TEXTURE_2D, raw.brushTex);
            for (int i = 0; i < kStamps; ++i) {
                Vec2 p = stampAt(i, frame);
                // stampAt gives centres while quad() takes the lower left corner, so (320, 480)
                // becomes (288, 448).
                raw.quad(p.x - kBrush / 2.f, p.y - kBrush / 2.f, kBrush, kBrush);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glFinish();
        }
    }
    state.counters["stamps_per_frame"] = kStamps;
    app.tearDown();
}

void BM_EngineFullScreenQuad(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        e.canvas->begin();
        e.overlay->visit();
        e.canvas->end();
        glFinish();
    }
}

void BM_RawGlFullScreenQuad(benchmark::State& state)
{
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        Raw raw;
        for (auto _ : state) {
            raw.begin();
            glBindTexture(GL_TEXTURE_2D, raw.overlayTex);
            raw.quad(0, 0, kCanvasW, kCanvasH);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glFinish();
        }
    }
    app.tearDown();
}

} // namespace

BENCHMARK(BM_EngineBrushStamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGlBrushStamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFullScreenQuad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGlFullScreenQuad)->Unit(benchmark::kMillisecond);
