#pragma once
// Shader programs built from GLSL ES source text at run time. Every program gets the renderer's
// vertex attributes at fixed locations (a_position, a_color, a_texCoord); the engine's own
// shader sources are public so game programs can reuse the vertex stage.

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

#include <memory>
#include <string>

namespace engine {

class LinkedProgram;

class GLProgram : public Ref {
public:
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST =
        "ShaderPositionTextureColorAlphaTest";

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alpha_value";

    enum VertexAttrib : GLuint { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1,
                                 VERTEX_ATTRIB_TEX_COORD = 2 };
    // The slot of each attribute name, bound in every program before it is linked.
    struct AttributeSlot {
        const char* name;
        VertexAttrib slot;
    };
    static constexpr AttributeSlot ATTRIBUTE_SLOTS[] = {
        {ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},
        {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
        {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD}};

    // Vertices reach the vertex stage already in world (or render-texture) space; u_MVPMatrix
    // holds only the projection. Outputs v_fragmentColor and v_texCoord.
    static const char* defaultVertexSource();
    // texture(u_texture, v_texCoord) * v_fragmentColor.
    static const char* positionTextureColorFragmentSource();
    // The texture alone, with a vertex stage that reads no colour: what the renderer draws
    // instead of the texture-colour pair when every vertex of a batch is opaque white.
    static const char* positionTextureVertexSource();
    static const char* positionTextureFragmentSource();
    // Vertex colour only (no texture coordinate).
    static const char* positionColorVertexSource();
    static const char* positionColorFragmentSource();
    // As the texture-colour fragment, discarding fragments with alpha <= u_alpha_value.
    static const char* alphaTestFragmentSource();

    // Compiles and links; on failure logs the name with the driver's message and returns null.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& name = "");
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                            const std::string& name = "");

    // The linked GL program; programs built from the same sources share one (LinkedProgram).
    GLuint getProgram() const;
    const std::string& getName() const { return _name; }
    // Whether the program was built from the default vertex source and the texture-colour
    // fragment source (under any name): it draws texture * vertex colour and nothing else.
    bool isTextureTimesColor() const { return _textureTimesColor; }
    // -1 for names the program does not declare (or the compiler dropped).
    GLint getUniformLocation(const std::string& name) const;
    void use() const;
    // Uniform values go to the program in use (call use() first) and only when they differ
    // from what the linked program last received: GL keeps uniform values per program.
    void setUniformMVP(const Mat4& mvp) const;
    void setUniformInt(GLint location, int value) const;
    // count: 1, 2 or 4 floats (a float, vec2 or vec4), or 16 (a mat4).
    void setUniformFloats(GLint location, int count, const float* values) const;

protected:
    GLProgram() = default;
    ~GLProgram() override;
    bool init() { return true; }

private:
    std::shared_ptr<LinkedProgram> _linked;
    std::string _name;
    bool _textureTimesColor = false;
};

} // namespace engine
