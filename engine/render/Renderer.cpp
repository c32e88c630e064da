#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RendererBatcher.h"
#include "engine/render/RendererTargets.h"
#include "engine/render/TexelAlignment.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {

namespace {

inline void transformInto(V3F_C4B_T2F& out, const V3F_C4B_T2F& v, const Mat4& m)
{
    const float x = v.vertices.x, y = v.vertices.y, z = v.vertices.z;
    out.vertices.x = m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12];
    out.vertices.y = m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13];
    out.vertices.z = m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14];
    out.colors = v.colors;
    out.texCoords = v.texCoords;
}

constexpr uint32_t kMaxBatchVertices = 65535;

// A vertex colour as one word: all bits set is opaque white.
inline uint32_t colorBits(const Color4B& c)
{
    uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Whether the state draws texture * vertex colour and nothing more.
bool drawsTextureTimesColor(GLProgramState* state)
{
    GLProgram* program = state->getGLProgram();
    return program && program->isTextureTimesColor() && !state->hasUniforms();
}

// The two blends in which a source of alpha 1 simply replaces what is there.
bool opaqueSourceReplaces(const BlendFunc& blend)
{
    return blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// From the AND of a draw's colour words: whether every vertex colour is opaque white, and
// whether all its pixels are opaque (an opaque texture and opaque vertex colours).
void markColors(bool& opaqueWhite, bool& opaque, uint32_t colors, const Texture2D* texture)
{
    // The word holds the bytes of a Color4B: r, g, b, then a.
    unsigned char rgba[4];
    std::memcpy(rgba, &colors, sizeof rgba);
    opaqueWhite = colors == kOpaqueWhite;
    opaque = texture && texture->isOpaque() && rgba[3] == 255;
}

// Whether the texture samples linearly both ways without mipmaps: the filter a texel-aligned
// draw may swap for nearest and back.
bool filtersLinearOnly(const Texture2D* texture)
{
    if (!texture || texture->hasMipmaps()) return false;
    const Texture2D::TexParams& p = texture->getTexParameters();
    return p.minFilter == GL_LINEAR && p.magFilter == GL_LINEAR;
}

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

GLProgramState* Renderer::opaqueWhiteState(GLProgramState* state)
{
    // Only a state that draws texture * colour with nothing else set may lose its colour.
    if (!drawsTextureTimesColor(state)) return state;
    if (!_textureOnly && !_textureOnlyFailed) {
        GLProgram* p = GLProgram::createWithByteArrays(GLProgram::positionTextureVertexSource(),
                                                       GLProgram::positionTextureFragmentSource(),
                                                       "renderer texture only");
        _textureOnly.reset(GLProgramState::create(p));
        _textureOnlyFailed = !_textureOnly;
    }
    return _textureOnly ? _textureOnly.get() : state;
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
        if (q->getQuadCount() > Batcher::kMaxQuads) {
            LOGE("render", "render: quad command with %zu quads refused (max %u)",
                 q->getQuadCount(), unsigned(Batcher::kMaxQuads));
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
        // Transformed once, here; in queue order these vertices are what the GL buffer gets.
        uint32_t colors = kOpaqueWhite;
        for (size_t i = 0; i < q->getQuadCount(); ++i, out += 4) {
            transformInto(out[0], quads[i].tl, mv);
            transformInto(out[1], quads[i].bl, mv);
            transformInto(out[2], quads[i].tr, mv);
            transformInto(out[3], quads[i].br, mv);
            colors &= colorBits(quads[i].tl.colors) & colorBits(quads[i].bl.colors) &
                      colorBits(quads[i].tr.colors) & colorBits(quads[i].br.colors);
        }
        markColors(item.opaqueWhite, item.opaque, colors, q->getTexture());
        const Texture2D* texture = q->getTexture();
        item.texelAligned = filtersLinearOnly(texture) &&
                            quadsAreTexelAligned(_verts.data() + item.v0,
                                                 uint32_t(q->getQuadCount()),
                                                 texture->getPixelsWide(),
                                                 texture->getPixelsHigh());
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
        _verts.resize(_verts.size() + item.vn);
        V3F_C4B_T2F* out = _verts.data() + item.v0;
        uint32_t colors = kOpaqueWhite;
        for (size_t i = 0; i < tri.vertCount; ++i) {
            transformInto(out[i], tri.verts[i], mv);
            colors &= colorBits(tri.verts[i].colors);
        }
        markColors(item.opaqueWhite, item.opaque, colors, t->getTexture());
        _indices.resize(_indices.size() + item.in);
        uint16_t* index = _indices.data() + item.i0;
        for (size_t i = 0; i < tri.indexCount; ++i) {
            index[i] = tri.indices[i] < tri.vertCount ? tri.indices[i] : 0;
        }
        break;
    }
    case RenderCommand::Type::Custom: {
        auto* c = static_cast<CustomCommand*>(command);
        if (!c->func) return;
        item.kind = Item::Kind::Custom;
        item.v0 = uint32_t(_customs.size());
        _customs.push_back(c->func);
        break;
    }
    }
    if (item.kind == Item::Kind::Draw && !item.state) {
        item.state = defaultState(item.texture != 0);
        if (!item.state) return; // no GL context: nothing can draw
    }
    _items.push_back(item);
}

void Renderer::render()
{
    drawQueue();
    // Nothing vouches for the view's stencil between frames (a resize, say): the first layer
    // of the next frame clears it whole.
    _viewState->stencilClean = false;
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
    glClear(GL_COLOR_BUFFER_BIT);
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
    Batcher& b = *_batcher;

    auto sameKey = [](const Item& a, const Item& c) {
        return c.kind == Item::Kind::Draw && a.texture == c.texture && a.state == c.state &&
               a.blend == c.blend;
    };
    size_t i = 0;
    while (i < items.size()) {
        const Item& first = items[i];
        switch (first.kind) {
        case Item::Kind::Custom: runCustom(customs[first.v0]); ++i; continue;
        case Item::Kind::PushScissor: runPushScissor(first.scissor); ++i; continue;
        case Item::Kind::PopScissor: runPopScissor(); ++i; continue;
        case Item::Kind::Draw: break;
        }
        // The batch: following draws with the same key. In queue order their vertices lie
        // one after the other in `verts` and go to GL from there; only a queue that z sorting
        // reordered is gathered first.
        uint32_t count = 0;
        bool contiguous = true, quadsOnly = true, opaqueWhite = true, opaque = true,
             texelAligned = true;
        size_t j = i;
        for (; j < items.size() && sameKey(first, items[j]) &&
               count + items[j].vn <= kMaxBatchVertices; ++j) {
            contiguous = contiguous && items[j].v0 == first.v0 + count;
            quadsOnly = quadsOnly && items[j].in == 0;
            opaqueWhite = opaqueWhite && items[j].opaqueWhite;
            opaque = opaque && items[j].opaque;
            texelAligned = texelAligned && items[j].texelAligned;
            count += items[j].vn;
        }
        const V3F_C4B_T2F* data = verts.data() + first.v0;
        if (!contiguous) {
            _gathered.clear();
            for (size_t k = i; k < j; ++k) {
                _gathered.insert(_gathered.end(), verts.begin() + items[k].v0,
                                 verts.begin() + items[k].v0 + items[k].vn);
            }
            data = _gathered.data();
        }
        if (state().drawingShape) growStencilBounds(data, count);
        // Texture times opaque white is the texture: the program without the colour draws the
        // same pixels for less per fragment.
        GLProgramState* drawState =
            opaqueWhite && first.texture ? opaqueWhiteState(first.state) : first.state;
        // Opaque pixels under a blend that lets them replace what is there: the same pixels
        // without reading the target (blending off).
        const bool replaces = opaque && opaqueSourceReplaces(first.blend) &&
                              drawsTextureTimesColor(first.state);
        b.setState(first.texture, drawState, replaces ? BlendFunc::DISABLE : first.blend,
                   state().projection);
        if (quadsOnly) {
            // Every sample on a texel centre: nearest filtering fetches the same colours. Only
            // for the built-in program, which samples where the vertices say and nowhere else.
            const bool nearest = texelAligned && drawsTextureTimesColor(first.state) &&
                                 mapsUnitsOntoPixels(state().projection, state().viewport);
            if (nearest) gl::setTexture2DFilter(0, first.texture, GL_NEAREST);
            b.drawQuads(data, count);
            if (nearest) gl::setTexture2DFilter(0, first.texture, GL_LINEAR);
        } else {
            _batchIndices.clear();
            uint32_t base = 0;
            for (size_t k = i; k < j; ++k) {
                const Item& it = items[k];
                if (it.in == 0) {
                    for (uint32_t q = 0; q < it.vn; q += 4) {
                        const uint16_t tl = uint16_t(base + q), bl = uint16_t(tl + 1),
                                       tr = uint16_t(tl + 2), br = uint16_t(tl + 3);
                        const uint16_t quad[6] = {bl, br, tl, br, tr, tl};
                        _batchIndices.insert(_batchIndices.end(), quad, quad + 6);
                    }
                } else {
                    for (uint32_t n = 0; n < it.in; ++n) {
                        _batchIndices.push_back(uint16_t(base + indices[it.i0 + n]));
                    }
                }
                base += it.vn;
            }
            b.drawTriangles(data, count, _batchIndices.data(), uint32_t(_batchIndices.size()));
        }
        ++_batches;
        _vertices += count;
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
