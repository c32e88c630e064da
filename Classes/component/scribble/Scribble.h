#pragma once
// The brush of a painting canvas: a sprite stamped into the canvas's render texture with a
// program of its own, which copies the matching pixels of a target picture through the brush's
// opaque texels. The brush type picks the blend (replace, paint over, fade, clear). Owned by its
// canvas; retains its brush and target sprites.
//
// Uniform state lives with the brush's program (one program per brush, named after the brush
// and dropped with it), so two canvases keep their own target, offset and switches.

#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct Color4F;
class GLProgramState;
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

class Scribble {
public:
    // 0 replace (paint over with anti-aliasing), 1 paint over premultiplied, 2 paint over
    // straight alpha, 3 keep the canvas as far as the stamp's alpha, 4 clear under the stamp.
    using BrushType = int32_t;

    explicit Scribble(engine::Sprite* brush);
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;
    virtual ~Scribble();

    // Builds the brush's program and sets it with its starting uniforms (alpha tests 0, solid
    // painting at rate 1). A program that does not build leaves the brush as it was.
    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    // A sprite on the texture already targeted changes nothing; null is refused.
    virtual void setTarget(engine::Sprite* target);
    // The sprite the stamp offset is measured against.
    virtual engine::Sprite* getTarget();

    engine::Sprite* getBrush() const { return _brush; }
    BrushType getBrushType() const { return _brushType; }
    bool isAntiAliasingBrush() const { return _antiAliasing; }

    // The whole texture becomes the brush picture; null is refused (the brush stays).
    void setBrush(engine::Texture2D* texture);
    void setBrushTexture();
    void setTargetTexture(engine::Sprite* target);
    void setTargetSolid(bool solid, float rate);
    // Values outside [0, 1] are reported and used all the same.
    void setBrushAlphaTestValue(float value);
    void setTargetAlphaTestValue(float value);
    // Read by setBrushType: a type already chosen keeps its blend.
    void setAntiAliasingBrush(bool antiAliasing);
    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);

    // The brush's top-left corner inside the target picture, in texels (rows from the top),
    // for a stamp at `point` in the canvas's own coordinates.
    void setPaintPosition(const engine::Vec2& point);

    // Stamps at world points; points outside the canvas are skipped, each stamp is drawn at
    // once. Nothing is stamped while the brush has no picture or nothing to paint from.
    void paint(engine::RenderTexture* canvas, const engine::Vec2& point);
    // Stamps a quarter of the brush width apart from `from` towards `to` (the end left out).
    void paint(engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to);
    void paint(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    // Takes the canvas out of the notification centre's background / foreground notices.
    void removeTargetObserver(engine::RenderTexture* canvas);

protected:
    // The uniform state of the brush's program (null until a program is set).
    engine::GLProgramState* programState() const;
    // Builds and sets the named program from the default vertex stage and `fragmentSource`,
    // then the starting uniforms; false when it does not build.
    bool installProgram(const char* fragmentSource);
    // Whether a stamp has everything it reads: a brush picture and what to paint from.
    virtual bool isReadyToPaint();
    engine::Sprite* getTargetSprite() const { return _target; }
    void setUniformInt(const char* name, int value);
    void setUniformFloat(const char* name, float value);
    void setUniformVec2(const char* name, const engine::Vec2& value);
    void setUniformVec4(const char* name, float r, float g, float b, float a);
    void setUniformTexture(const char* name, engine::Texture2D* texture);
    // The content size and texture of a picture sprite the program samples (null: nothing).
    void setPictureUniforms(const char* sizeName, const char* textureName, engine::Sprite* picture);
    // The variants' two kinds of target, told apart by "v_taret_type_color": an image (even
    // one on the texture already targeted switches back to it) or a flat colour.
    void setImageTarget(engine::Sprite* target);
    void setColourTarget(const engine::Color4F& colour);
    // A brush picture, a mask picture and a target image or colour.
    bool isReadyToPaintThrough(engine::Sprite* mask) const;
    // Replaces a retained picture sprite (shape, pattern) by the same-texture rule of targets;
    // true when it changed.
    static bool replaceSprite(engine::Sprite*& slot, engine::Sprite* sprite);

private:
    engine::Sprite* _brush = nullptr;
    BrushType _brushType = 0;
    engine::Sprite* _target = nullptr;
    bool _antiAliasing = false;
    bool _colourTarget = false;
    std::string _programName;
    bool _warnedNotReady = false;
};
