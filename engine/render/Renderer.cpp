#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RendererTargets.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace engine {

// One queued command after its vertices were copied: a batchable draw or a custom call.
struct Renderer::Item {
    float z = 0.f;
    int custom = -1; // index into the custom functions, or -1 for a draw
    GLuint texture = 0;
    GLProgramState* state = nullptr;
    BlendFunc blend;
    uint32_t v0 = 0, vn = 0; // vertices in _verts
    uint32_t i0 = 0, in = 0; // indices in _indices (relative to v0); none for quads
};

// Uploads vertex runs and issues the draw calls.
class Renderer::Batcher {
public:
    Batcher()
    {
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
    }
    ~Batcher()
    {
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }

    std::vector<V3F_C4B_T2F> verts;
    std::vector<uint16_t> indices;

    // Draws verts/indices with one texture, program and blend.
    void draw(GLuint texture, GLProgramState* state, BlendFunc blend, const Mat4& projection)
    {
        if (indices.empty()) return;
        state->apply(projection);
        gl::bindTexture2D(0, texture);
        gl::blendFunc(blend.src, blend.dst);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V3F_C4B_T2F)), verts.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STREAM_DRAW);
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, vertices)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, texCoords)));
        GL_CHECK(glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

private:
    GLuint _vbo = 0, _ibo = 0;
};

namespace {

inline V3F_C4B_T2F transformed(const V3F_C4B_T2F& v, const Mat4& m)
{
    V3F_C4B_T2F out = v;
    const float x = v.vertices.x, y = v.vertices.y, z = v.vertices.z;
    out.vertices.x = m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12];
    out.vertices.y = m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13];
    out.vertices.z = m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14];
    return out;
}

constexpr uint32_t kMaxBatchVertices = 65535;

} // namespace

Renderer::Renderer() : _viewState(std::make_unique<TargetState>()) {}

Renderer::~Renderer() = default;

GLProgramState* Renderer::defaultState(bool textured)
{
    // Looked up once: a name lookup per command shows in the profiles. Retained, so a program
    // cache reset cannot leave it dangling.
    RefPtr<GLProgramState>& slot = textured ? _defaultTextured : _defaultColour;
    if (!slot) {
        slot.reset(GLProgramState::getOrCreateWithGLProgramName(
            textured ? GLProgram::SHADER_POSITION_TEXTURE_COLOR : GLProgram::SHADER_POSITION_COLOR));
    }
    return slot.get();
}

void Renderer::addCommand(RenderCommand* command)
{
    if (!command) return;
    Item item;
    item.z = command->getGlobalOrder();
    switch (command->getType()) {
    case RenderCommand::Type::Quad: {
        auto* q = static_cast<QuadCommand*>(command);
        if (!q->getQuads() || q->getQuadCount() == 0) return;
        // A batch cannot hold more; queued, such a command would never leave the draw loop.
        if (q->getQuadCount() > kMaxBatchVertices / 4) {
            LOGE("render", "render: quad command with %zu quads refused (max %u)",
                 q->getQuadCount(), unsigned(kMaxBatchVertices / 4));
            return;
        }
        item.texture = q->getTexture() ? q->getTexture()->getName() : 0;
        item.state = q->getGLProgramState();
        item.blend = q->getBlendFunc();
        item.v0 = uint32_t(_verts.size());
        item.vn = uint32_t(q->getQuadCount() * 4);
        const Mat4& mv = q->getModelView();
        const V3F_C4B_T2F_Quad* quads = q->getQuads();
        _verts.resize(_verts.size() + item.vn);
        V3F_C4B_T2F* out = _verts.data() + item.v0;
        for (size_t i = 0; i < q->getQuadCount(); ++i) {
            // Stored as tl, bl, tr, br; drawn as two triangles bl-br-tl, br-tr-tl.
            *out++ = transformed(quads[i].tl, mv);
            *out++ = transformed(quads[i].bl, mv);
            *out++ = transformed(quads[i].tr, mv);
            *out++ = transformed(quads[i].br, mv);
        }
        break;
    }
    case RenderCommand::Type::Triangles: {
        auto* t = static_cast<TrianglesCommand*>(command);
        const auto& tri = t->getTriangles();
        if (!tri.verts || !tri.indices || tri.vertCount == 0 || tri.indexCount == 0) return;
        if (tri.vertCount > kMaxBatchVertices) {
            LOGE("render", "render: triangles command with %zu vertices refused (max %u)",
                 tri.vertCount, unsigned(kMaxBatchVertices));
            return;
        }
        item.texture = t->getTexture() ? t->getTexture()->getName() : 0;
        item.state = t->getGLProgramState();
        item.blend = t->getBlendFunc();
        item.v0 = uint32_t(_verts.size());
        item.vn = uint32_t(tri.vertCount);
        item.i0 = uint32_t(_indices.size());
        item.in = uint32_t(tri.indexCount);
        const Mat4& mv = t->getModelView();
        for (size_t i = 0; i < tri.vertCount; ++i) _verts.push_back(transformed(tri.verts[i], mv));
        for (size_t i = 0; i < tri.indexCount; ++i) {
            uint16_t index = tri.indices[i];
            _indices.push_back(index < tri.vertCount ? index : 0);
        }
        break;
    }
    case RenderCommand::Type::Custom: {
        auto* c = static_cast<CustomCommand*>(command);
        if (!c->func) return;
        item.custom = int(_customs.size());
        _customs.push_back(c->func);
        break;
    }
    }
    if (item.custom < 0 && !item.state) {
        item.state = defaultState(item.texture != 0);
        if (!item.state) return; // no GL context: nothing can draw
    }
    _items.push_back(item);
}

void Renderer::render()
{
    drawQueue();
    _lastBatches = _batches;
    _lastVertices = _vertices;
    _batches = 0;
    _vertices = 0;
}

void Renderer::flush() { drawQueue(); }

void Renderer::clear(const Color4F& color)
{
    glClearColor(color.r, color.g, color.b, color.a);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::drawQueue()
{
    if (_items.empty()) return;
    // Take the queue so that commands queued while drawing (a custom command visiting a node
    // into a render texture) form a queue of their own.
    std::vector<Item> items;
    std::vector<V3F_C4B_T2F> verts;
    std::vector<uint16_t> indices;
    std::vector<std::function<void()>> customs;
    items.swap(_items);
    verts.swap(_verts);
    indices.swap(_indices);
    customs.swap(_customs);

    auto byZ = [](const Item& a, const Item& b) { return a.z < b.z; };
    if (!std::is_sorted(items.begin(), items.end(), byZ)) {
        std::stable_sort(items.begin(), items.end(), byZ);
    }
    if (!_batcher) _batcher = std::make_unique<Batcher>();
    // Other code (views, raw GL in custom commands, read-backs) may have changed GL state.
    gl::invalidateStateCache();
    Batcher& b = *_batcher;

    auto sameKey = [](const Item& a, const Item& c) {
        return c.custom < 0 && a.texture == c.texture && a.state == c.state && a.blend == c.blend;
    };
    size_t i = 0;
    while (i < items.size()) {
        const Item& first = items[i];
        if (first.custom >= 0) {
            customs[size_t(first.custom)]();
            // A custom command may have used GL directly.
            gl::invalidateStateCache();
            ++i;
            continue;
        }
        b.verts.clear();
        b.indices.clear();
        size_t j = i;
        while (j < items.size() && sameKey(first, items[j]) &&
               b.verts.size() + items[j].vn <= kMaxBatchVertices) {
            const Item& it = items[j];
            const uint16_t base = uint16_t(b.verts.size());
            b.verts.insert(b.verts.end(), verts.begin() + it.v0, verts.begin() + it.v0 + it.vn);
            if (it.in == 0) {
                for (uint32_t q = 0; q < it.vn; q += 4) {
                    const uint16_t tl = uint16_t(base + q), bl = uint16_t(tl + 1),
                                   tr = uint16_t(tl + 2), br = uint16_t(tl + 3);
                    const uint16_t quad[6] = {bl, br, tl, br, tr, tl};
                    b.indices.insert(b.indices.end(), quad, quad + 6);
                }
            } else {
                for (uint32_t k = 0; k < it.in; ++k) {
                    b.indices.push_back(uint16_t(base + indices[it.i0 + k]));
                }
            }
            ++j;
        }
        b.draw(first.texture, first.state, first.blend, state().projection);
        ++_batches;
        _vertices += unsigned(b.verts.size());
        i = j;
    }

    // Keep the buffers' capacity for the next frame unless new commands arrived meanwhile.
    if (_items.empty()) {
        items.clear();
        verts.clear();
        indices.clear();
        customs.clear();
        _items.swap(items);
        _verts.swap(verts);
        _indices.swap(indices);
        _customs.swap(customs);
    }
}

} // namespace engine
