/*
 * Sends one batch to GL: setState binds what the draw samples and blends with, then drawQuads or
 * drawTriangles uploads the vertices and issues one glDrawElements call. Both draws share
 * uploadVertices, which leaves the vertex layout alone while the GL state generation is unchanged.
 * They differ in where the indices come from, so each binds its own index buffer just before
 * drawing.
 */
#include "engine/render/RendererBatcher.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

#include <cstddef>
#include <vector>

namespace engine {

Renderer::Batcher::Batcher()
{
    glGenBuffers(1, &_vertices.name);
    _vertices.target = GL_ARRAY_BUFFER;
    glGenBuffers(1, &_indices.name);
    _indices.target = GL_ELEMENT_ARRAY_BUFFER;
    // Two triangles a quad, bl-br-tl and br-tr-tl, for every quad a batch can hold.
    std::vector<uint16_t> quads(size_t(kMaxQuads) * 6);
    for (uint32_t q = 0; q < kMaxQuads; ++q) {
        // Corners are numbered in storage order, tl, bl, tr, br. Quad 1 has tl 4, bl 5, tr 6 and
        // br 7, which gives the indices 5, 7, 4, 7, 6, 4. The last quad, 16382, ends at vertex
        // 65531, so the casts to 16 bits lose nothing.
        const uint16_t tl = uint16_t(q * 4), bl = uint16_t(tl + 1), tr = uint16_t(tl + 2),
                       br = uint16_t(tl + 3);
        const uint16_t quad[6] = {bl, br, tl, br, tr, tl};
        for (int k = 0; k < 6; ++k) quads[size_t(q) * 6 + size_t(k)] = quad[k];
    }
    glGenBuffers(1, &_quadIndices);
    gl::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(uint16_t)),
                 quads.data(), GL_STATIC_DRAW);
}

Renderer::Batcher::~Batcher()
{
    gl::deleteBuffer(_vertices.name);
    gl::deleteBuffer(_indices.name);
    gl::deleteBuffer(_quadIndices);
}

void Renderer::Batcher::StreamBuffer::upload(const void* data, GLsizeiptr bytes)
{
    gl::bindBuffer(target, name);
    glBufferData(target, bytes, data, GL_STREAM_DRAW);
}

void Renderer::Batcher::setState(GLuint texture, GLProgramState* state, BlendFunc blend,
                                 const Mat4& projection)
{
    state->apply(projection);
    gl::bindTexture2D(0, texture);
    gl::blendFunc(blend.src, blend.dst);
}

void Renderer::Batcher::uploadVertices(const V3F_C4B_T2F* verts, uint32_t vertexCount)
{
    // The upload must come before the layout code below even when the layout is due: it leaves
    // this buffer bound, and glVertexAttribPointer records whichever array buffer is bound when it
    // is called.
    _vertices.upload(verts, GLsizeiptr(vertexCount * sizeof(V3F_C4B_T2F)));
    // The layout points into our vertex buffer at offset 0; it survives uploads (the buffer
    // keeps its name) and needs setting only when GL state may have changed behind us.
    if (_layoutGeneration == gl::stateGeneration()) return;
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
    _layoutGeneration = gl::stateGeneration();
}

void Renderer::Batcher::drawQuads(const V3F_C4B_T2F* verts, uint32_t vertexCount)
{
    if (vertexCount < 4) return;
    uploadVertices(verts, vertexCount);
    gl::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    // Dividing before multiplying drops an incomplete last quad: 10 vertices give 2 quads and 12
    // indices.
    GL_CHECK(glDrawElements(GL_TRIANGLES, GLsizei(vertexCount / 4 * 6), GL_UNSIGNED_SHORT,
                            nullptr));
}

void Renderer::Batcher::drawTriangles(const V3F_C4B_T2F* verts, uint32_t vertexCount,
                                      const uint16_t* indices, uint32_t indexCount)
{
    if (vertexCount == 0 || indexCount == 0) return;
    uploadVertices(verts, vertexCount);
    // This also leaves the index buffer bound, so the null pointer in the draw call means offset 0
    // in it.
    _indices.upload(indices, GLsizeiptr(indexCount * sizeof(uint16_t)));
    GL_CHECK(glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, nullptr));
}

} // namespace engine
