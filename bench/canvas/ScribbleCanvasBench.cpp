// The game's painting canvases at work: 10, 100 and 1,000 stamps per frame of a 64 x 64 brush
// along a finger path into a 640 x 960 canvas, for the plain canvas, the shape canvas and the
// canvas glued into a skeleton slot (whose frame also draws the skeleton showing it), beside a
// raw GL loop that does the same stamps with the same shaders (the brush one for the plain and
// slot canvases, the shape one for the shape canvas): one quad per stamp with its own target
// offset, straight into a framebuffer, no engine in between.
//
// Figures: the benchmark's time per iteration is one frame; "draw_calls" are the frame's.

#include "component/scribble/ScribbleShaders.h"
#include "component/scribble/ScribbleShapeNode.h"
#include "game/SpineTestModel.h"
#include "util/ScribbleSpineNode.h"

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace scribble_bench {

// Paints the same moving path of stamps through the game's canvas classes and through a
// hand-written GL loop, and reports the time per frame. CanvasRun builds a scene around the canvas
// chosen by Kind, and BM_ScribbleCanvas then hands it a path and draws the scene in each
// iteration. RawLoop sets up a program, textures and a framebuffer once, and its frame() issues
// one draw per point. Both sides share pixels and fingerPath and start at frame 1, so they sample
// equal pictures and follow equal paths. Setup stays outside the timed loops, while building the
// path is timed on both sides.
constexpr int kWidth = 640, kHeight = 960, kBrush = 64;

// Red grows with x and green with y, both scaled by alpha; at x = 320 of 640, red is 320 * 255 /
// 640 = 127 where opaque. With round set, alpha is 255 inside a circle and 0 outside. The radius
// is half the width in both directions, so a 640 x 960 picture holds a disc of radius 320 around
// (320, 480), not an ellipse.
std::vector<unsigned char> pixels(int w, int h, bool round)
{
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            const float d = std::hypot(x - w / 2.f, y - h / 2.f) / (w / 2.f);
            const uint8_t a = round ? uint8_t(d >= 1.f ? 0 : 255) : 255;
            p[0] = uint8_t(x * 255 / w) * a / 255;
            p[1] = uint8_t(y * 255 / h) * a / 255;
            p[2] = uint8_t(128 * a / 255);
            p[3] = a;
        }
    }
    return px;
}

Texture2D* texture(int w, int h, bool round)
{
    const auto px = pixels(w, h, round);
    return Texture2D::createWithData(px.data(), px.size(), w, h, true);
}

// A finger drawing loops over the canvas: `count` points a little apart, moving every frame.
std::vector<Vec2> fingerPath(int count, int frame)
{
    std::vector<Vec2> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The points divide one full turn whatever the count, so the path closes and only its
        // density changes: neighbours are under 9 pixels apart with 1,000 points, but with 10 the
        // first step at frame 0 goes from (320, 900) to about (567, 350). Centres stay within x 60
        // to 580 and y 60 to 900, which keeps a 64-pixel brush inside the canvas. Each frame turns
        // the phase by 0.05 radians.
        const float t = float(i) * (6.2831853f / float(count)) + float(frame) * 0.05f;
        points.emplace_back(320.f + 260.f * std::sin(t * 2.f), 480.f + 420.f * std::cos(t * 3.f));
    }
    return points;
}

// Selects the canvas class in CanvasRun and the fragment shader in RawLoop, where any value but
// Shape gets the brush shader. Slot is registered only for the engine side.
enum class Kind { Plain, Shape, Slot };

// Every early return in the constructor leaves ok false, and the caller must check it before
// touching canvas. The object still counts as constructed then, so the destructor runs and tears
// the app down.
struct CanvasRun {
    TestApp app;
    RefPtr<ScribbleNode> canvas;
    bool ok = false;

    explicit CanvasRun(Kind kind)
    {
        app.setUp();
        if (!TestApp::hasGL()) return;
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        const Size size(kWidth, kHeight);
        if (kind == Kind::Plain) {
            canvas.reset(ScribbleNode::create(size));
        } else if (kind == Kind::Shape) {
            auto* shaped = ScribbleShapeNode::create(size);
            if (!shaped) return;
            // The shape picture is as large as the canvas and centred on it, and its opaque part
            // is the disc of radius 320 that pixels draws.
            Sprite* shape = Sprite::createWithTexture(texture(kWidth, kHeight, true));
            shape->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
            shaped->getScribble()->setShape(shape);
            canvas.reset(shaped);
        } else {
            SkeletonAnimation* model = spinetest::loadModel(app.tempDir());
            auto* glued = ScribbleSpineNode::create(size);
            if (!model || !glued) return;
            scene->addChild(model);
            glued->disable();
            glued->setSkeletonAnimation(model);
            glued->setSlot(model->findSlot("dress"));
            glued->displaySkin();
            glued->setVisible(false);
            canvas.reset(glued);
        }
        if (!canvas) return;
        canvas->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
        canvas->getScribble()->setBrush(texture(kBrush, kBrush, true));
        canvas->useTarget(Sprite::createWithTexture(texture(kWidth, kHeight, false)),
                          Vec2(kWidth / 2.f, kHeight / 2.f));
        // The plain and shape canvases must be in the scene for drawScene to reach them. The slot
        // canvas is not added here, since the model added above shows its picture; the canvas
        // member keeps a reference to it.
        if (kind != Kind::Slot) scene->addChild(canvas.get());
        // Draws one frame before ok is set, so work done only on the first draw does not land in
        // the timed loop.
        app.stepFrames(1);
        ok = true;
    }
    ~CanvasRun()
    {
        // Drops this reference while the app is still up; left to the member's own destruction, it
        // would be released only after tearDown.
        canvas.reset();
        app.tearDown();
    }
};

void BM_ScribbleCanvas(benchmark::State& state, Kind kind)
{
    CanvasRun run(kind);
    if (!run.ok) {
        state.SkipWithError("no GL context or canvas");
        return;
    }
    const int stamps = int(state.range(0));
    Director* director = Director::getInstance();
    int frame = 0;
    for (auto _ : state) {
        run.canvas->paint(fingerPath(stamps, ++frame));
        director->drawScene();
        glFinish();
    }
    state.counters["stamps"] = stamps;
    // Read once after the loop, so the figure belongs to the last frame drawn and is not a sum
    // over the iterations.
    state.counters["draw_calls"] = director->getRenderer()->getDrawnBatches();
}

// The same stamps without the engine: the canvas's program (the brush program, or the shape
// program with its shape picture), its textures, one quad and one offset uniform per stamp
// into a framebuffer.
struct RawLoop {
    // Here canvas is the texture attached to fbo and drawn into, while target is a picture the
    // shader samples. All four textures are created for either program.
    GLuint program = 0, fbo = 0, canvas = 0, brush = 0, target = 0, shape = 0, vbo = 0;
    // Holds the location of v_texCoord_target, the one uniform that changes per stamp; its value
    // is set in frame().
    GLint offset = -1;

    explicit RawLoop(Kind kind)
    {
        auto compile = [](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, GLProgram::defaultVertexSource()));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, kind == Kind::Shape
                                                                ? scribble_shaders::shapeFragment()
                                                                : scribble_shaders::brushFragment()));
        // Must precede the link to take effect. frame() addresses the attributes as 0, 1 and 2, so
        // these constants have to keep those values.
        glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_POSITION, GLProgram::ATTRIBUTE_NAME_POSITION);
        glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_COLOR, GLProgram::ATTRIBUTE_NAME_COLOR);
        glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_TEX_COORD, GLProgram::ATTRIBUTE_NAME_TEX_COORD);
        glLinkProgram(program);
        // glUniform calls write to the program in use, and linking resets uniforms, so this
        // belongs after the link and before the settings below. The values stay with the program,
        // so frame() need not repeat them. A name the chosen shader lacks yields location -1,
        // which GL ignores, so one list serves both shaders.
        glUseProgram(program);
        const Mat4 projection = Mat4::orthographic(0, kWidth, 0, kHeight, -1024, 1024);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_MVPMatrix"), 1, GL_FALSE, projection.m);
        // Sampler values are texture unit numbers, not texture names: 1 for the brush, 2 for the
        // target and 3 for the shape, matching the units frame() binds.
        glUniform1i(glGetUniformLocation(program, "s_texture_brush"), 1);
        glUniform1i(glGetUniformLocation(program, "s_texture_target"), 2);
        glUniform2f(glGetUniformLocation(program, "v_texSize_brush"), kBrush, kBrush);
        glUniform2f(glGetUniformLocation(program, "v_texSize_target"), kWidth, kHeight);
        glUniform1f(glGetUniformLocation(program, "f_alpha_value_brush"), 0.f);
        glUniform1f(glGetUniformLocation(program, "f_alpha_value_target"), 0.f);
        glUniform1i(glGetUniformLocation(program, "v_solid_brush"), 1);
        glUniform1f(glGetUniformLocation(program, "v_solid_rate"), 1.f);
        glUniform1i(glGetUniformLocation(program, "anti_aliasing_brush"), 0);
        glUniform1i(glGetUniformLocation(program, "s_texture_shape"), 3);
        glUniform2f(glGetUniformLocation(program, "v_texSize_shape"), kWidth, kHeight);
        glUniform1i(glGetUniformLocation(program, "v_taret_type_color"), 0);
        offset = glGetUniformLocation(program, "v_texCoord_target");
        shape = upload(kWidth, kHeight, pixels(kWidth, kHeight, true));
        brush = upload(kBrush, kBrush, pixels(kBrush, kBrush, true));
        target = upload(kWidth, kHeight, pixels(kWidth, kHeight, false));
        // An empty vector allocates storage without filling it, so the canvas starts with
        // undefined contents.
        canvas = upload(kWidth, kHeight, {});
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGenBuffers(1, &vbo);
    }
    ~RawLoop()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteFramebuffers(1, &fbo);
        const GLuint textures[] = {canvas, brush, target, shape};
        glDeleteTextures(4, textures);
        glDeleteProgram(program);
        // The engine's record of GL state knows nothing of the binds and deletions made here, so
        // it is dropped before engine code runs again.
        gl::invalidateStateCache();
    }
    // Leaves the new texture bound on whichever unit is active. That does no harm to frame(),
    // which binds the units it uses afresh on each call.
    static GLuint upload(int w, int h, const std::vector<unsigned char>& px)
    {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     px.empty() ? nullptr : px.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }
    void frame(const std::vector<Vec2>& points)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
        glUseProgram(program);
        glEnable(GL_BLEND);
        // The result is source x 1 + destination x 0, so each fragment written replaces what was
        // there. Overlapping stamps do not accumulate through blending, and the canvas's earlier
        // contents do not tint them.
        glBlendFunc(GL_ONE, GL_ZERO);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, brush);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, target);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shape);
        glActiveTexture(GL_TEXTURE0);
        // glVertexAttribPointer records the buffer bound at the time of the call, so vbo must be
        // bound before the loop. Nothing inside the loop changes the binding.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        struct V { float x, y, z; uint8_t c[4]; float u, v; };
        for (const Vec2& p : points) {
            // Turns the centre into the lower left corner. For p = (320, 900) this gives (288,
            // 868), and the target offset becomes (288, 960 - 932) = (288, 28), which is 28 rows
            // below the top of the picture.
            const float x = p.x - kBrush / 2.f, y = p.y - kBrush / 2.f;
            // The target offset of this stamp (rows from the top), as the canvas computes it.
            glUniform2f(offset, x, kHeight - (y + kBrush));
            const V v[4] = {{x, y, 0, {255, 255, 255, 255}, 0, 1},
                            {x + kBrush, y, 0, {255, 255, 255, 255}, 1, 1},
                            {x, y + kBrush, 0, {255, 255, 255, 255}, 0, 0},
                            {x + kBrush, y + kBrush, 0, {255, 255, 255, 255}, 1, 0}};
            // Replaces the whole buffer for each stamp, which lets the driver hand out new memory
            // instead of waiting for the previous draw to finish reading.
            glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)0);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), (void*)12);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)16);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

void BM_ScribbleRawGl(benchmark::State& state, Kind kind)
{
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int stamps = int(state.range(0));
    {
        // Scoped so that the destructor deletes its GL objects before app.tearDown() below.
        RawLoop raw(kind);
        int frame = 0;
        for (auto _ : state) {
            raw.frame(fingerPath(stamps, ++frame));
            glFinish();
        }
    }
    state.counters["stamps"] = stamps;
    // Computed, not measured: frame() makes exactly one glDrawArrays call per point.
    state.counters["draw_calls"] = stamps;
    app.tearDown();
}

// The second macro argument becomes part of the benchmark's name, as in
// BM_ScribbleCanvas/plain/10, and each Arg arrives as state.range(0), the number of stamps.
BENCHMARK_CAPTURE(BM_ScribbleCanvas, plain, Kind::Plain)
    ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScribbleCanvas, shape, Kind::Shape)
    ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScribbleCanvas, slot, Kind::Slot)
    ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
// The label brush names the shader in use; Kind::Plain is what selects it in RawLoop.
BENCHMARK_CAPTURE(BM_ScribbleRawGl, brush, Kind::Plain)
    ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScribbleRawGl, shape, Kind::Shape)
    ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace scribble_bench
