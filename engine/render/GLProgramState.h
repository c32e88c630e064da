#pragma once
// The uniform values a draw uses with a program, set by name: int, float, vec2, vec4 and extra
// textures on units 1 to 7 (unit 0 is the drawn node's own texture). A name the program does
// not declare is ignored (a sampler it does not declare takes no unit), so optional uniforms can
// always be set. Values are sent when a batch using the state draws.
//
// Each program has one shared state (`getOrCreateWithGLProgram`); `Node::setGLProgram` uses it,
// so a uniform set on the shared state reaches every node drawn with that program.

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/render/GL.h"

#include <string>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

class GLProgramState : public Ref {
public:
    // A fresh state of its own for the program; null for a null program.
    static GLProgramState* create(GLProgram* program);
    // The one shared state of the program with this cache name; null (one log line) when no
    // such program exists.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // Forgets the shared state of a program (the program cache calls it when a name changes).
    static void removeSharedState(GLProgram* program);
    static void removeAllSharedStates();
    // Forgets the shared states nothing can reach any more: no node holds the state and nothing
    // but the state holds its program (a program made outside the program cache, say). The
    // state retains its program, so without this such a pair would live for the whole process.
    static void removeUnusedSharedStates();

    GLProgram* getGLProgram() const { return _program; }
    // Whether any uniform value was set on the state (beyond u_MVPMatrix, which apply sends).
    bool hasUniforms() const { return !_uniforms.empty(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // The highest unit a program's extra samplers can take.
    static constexpr unsigned kMaxTextureUnit = 7;

    // Binds the texture on its own unit (1 to kMaxTextureUnit, given in order of first use) for
    // the sampler. A sampler the program does not declare is ignored and takes no unit.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // The unit the sampler is bound to, or 0 when it has none (undeclared, or units ran out).
    unsigned getTextureUnit(const std::string& name) const;

    // Uses the program and sends u_MVPMatrix and every value set.
    void apply(const Mat4& mvp);

protected:
    GLProgramState() = default;
    ~GLProgramState() override;
    bool init(GLProgram* program);

private:
    enum class Kind { Int, Float, Vec2, Vec4, Mat4, Texture };
    struct Uniform {
        std::string name;
        GLint location = -1;
        Kind kind = Kind::Int;
        float f[16] = {};
        int i = 0;
        Texture2D* texture = nullptr;
        unsigned unit = 0;
    };
    Uniform* slot(const std::string& name, Kind kind);

    GLProgram* _program = nullptr;
    std::vector<Uniform> _uniforms;
    unsigned _nextUnit = 1;
};

} // namespace engine
