#pragma once
// The renderer's GL side of a batch (used by Renderer.cpp only): streams a batch's vertices
// into one vertex buffer, draws quads through a quad index buffer built once, other triangles
// through a streamed index buffer, and sets the vertex layout only when GL may have lost it.

#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

class Renderer::Batcher {
public:
    // Quads per batch at most: their vertices stay addressable by 16-bit indices.
    static constexpr uint32_t kMaxQuads = 65535 / 4;

    Batcher();
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    // Binds program state (with the projection), texture and blend.
    void setState(GLuint texture, GLProgramState* state, BlendFunc blend, const Mat4& projection);
    // vertexCount / 4 quads, each stored tl, bl, tr, br (at most kMaxQuads).
    void drawQuads(const V3F_C4B_T2F* verts, uint32_t vertexCount);
    // Indexed triangles; the indices address verts.
    void drawTriangles(const V3F_C4B_T2F* verts, uint32_t vertexCount, const uint16_t* indices,
                       uint32_t indexCount);

private:
    // A buffer object that lives as long as the batcher; every upload orphans its storage in
    // one glBufferData call, so a draw still reading the old storage keeps it and nothing
    // waits. (Writing into the old storage with glBufferSubData would make Mesa finish the
    // draws reading it first: one stall per brush stamp.)
    struct StreamBuffer {
        GLenum target = 0;
        GLuint name = 0;
        void upload(const void* data, GLsizeiptr bytes);
    };
    void uploadVertices(const V3F_C4B_T2F* verts, uint32_t vertexCount);

    StreamBuffer _vertices;
    StreamBuffer _indices;
    GLuint _quadIndices = 0;
    // The GL state generation the vertex layout was last set in.
    unsigned _layoutGeneration = ~0u;
};

} // namespace engine
