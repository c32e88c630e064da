/*
 * Turns world points into brush stamps on a canvas. Both short forms of paint end in the list
 * form, which converts each point to canvas space, writes the stamp's offset as a uniform and
 * draws the brush there. The setters pass their values through programState() to the brush's
 * program. Such writes are dropped until installProgram has succeeded, so the program has to be
 * set before the target and the switches that are meant to reach it.
 */
#include "component/scribble/Scribble.h"

#include "component/scribble/ScribbleShaders.h"
#include "component/scribble/ScribbleUtil.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Rect.h"
#include "engine/base/Types.h"
#include "engine/base/Vec3.h"
#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

using namespace engine;

namespace {
const char* kTag = "Scribble";
const char* kProgramPrefix = "kScribbleShaderName";

constexpr unsigned kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;

// The pair holds the factors for the stamp and for the canvas, and the two products are added.
// Type 3 drops the stamp's colour and scales the canvas by the stamp's alpha: a canvas value of
// 0.8 under alpha 0.25 becomes 0.2. An unknown type blends like type 1.
BlendFunc blendOf(Scribble::BrushType type, bool antiAliasing)
{
    switch (type) {
    case 0: return {kOne, antiAliasing ? kOneMinusSrcAlpha : kZero};
    case 1: return {kOne, kOneMinusSrcAlpha};
    case 2: return {kSrcAlpha, kOneMinusSrcAlpha};
    case 3: return {kZero, kSrcAlpha};
    case 4: return {kZero, kZero};
    default: return {kOne, kOneMinusSrcAlpha};
    }
}
} // namespace

Scribble::Scribble(Sprite* brush) : _brush(brush)
{
    // Paired with the release in the destructor; a null brush is accepted, and the methods that
    // use it test for it.
    if (_brush) _brush->retain();
}

Scribble::~Scribble()
{
    if (_brush) _brush->release();
    if (_target) _target->release();
    // The program was made for this brush alone: a later brush at the same address builds
    // its own.
    if (!_programName.empty()) GLProgramCache::getInstance()->removeGLProgram(_programName);
}

GLProgramState* Scribble::programState() const
{
    // The name is set only once a program of this brush's own was built. Until then the brush may
    // carry a program shared with other sprites, and returning null keeps uniforms out of it.
    if (!_brush || _programName.empty()) return nullptr;
    return _brush->getGLProgramState();
}

bool Scribble::installProgram(const char* fragmentSource)
{
    if (!_brush) return false;
    const std::string name =
        ScribbleUtil::getInstance()->createUniqueGLProgramName(kProgramPrefix, this);
    GLProgram* program = ScribbleUtil::getInstance()->loadGLProgram(
        GLProgram::defaultVertexSource(), fragmentSource, name);
    if (!program) {
        LOGE(kTag, "Scribble: brush program %s did not build; the brush keeps its program",
             name.c_str());
        return false;
    }
    // Stored before the uniform setters below run, since programState() returns null while the
    // name is empty.
    _programName = name;
    GLProgramState* state = _brush->getGLProgramState();
    // The program is already in place, so its uniforms keep their current values instead of going
    // back to the starting ones.
    if (state && state->getGLProgram() == program) return true;
    ScribbleUtil::getInstance()->setGLProgram(_brush, program);
    setBrushAlphaTestValue(0.f);
    setTargetAlphaTestValue(0.f);
    setTargetSolid(true, 1.f);
    // Only the brush picture is sent again here; a target's size and texture reach the program
    // through setTarget.
    setBrushTexture();
    return true;
}

void Scribble::setBrushShader() { installProgram(scribble_shaders::brushFragment()); }

void Scribble::setBrushType(BrushType type)
{
    _brushType = type;
    // The blend is worked out from the anti-aliasing flag as it is now. setBrush works it out
    // again, so a flag changed in between takes effect there too.
    if (_brush) _brush->setBlendFunc(blendOf(type, _antiAliasing));
}

void Scribble::setTarget(Sprite* target)
{
    ENGINE_ASSERT(target != nullptr, "target can not be null");
    // When the texture is the same, the earlier sprite stays the target, and its position and size
    // go on being used for the stamp offset.
    if (replaceSprite(_target, target)) setTargetTexture(target);
}

Sprite* Scribble::getTarget() { return _target; }

void Scribble::setBrush(Texture2D* texture)
{
    if (!texture || !_brush) {
        LOGW(kTag, "Scribble: no brush picture given; the brush stays as it was");
        return;
    }
    _brush->setSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    // A new picture resets a sprite's blend; the chosen brush type keeps its own.
    _brush->setBlendFunc(blendOf(_brushType, _antiAliasing));
    // The program reads the brush's size and texture from uniforms, so they must follow the new
    // picture.
    setBrushTexture();
}

void Scribble::setBrushTexture()
{
    if (!_brush) return;
    const Size size = _brush->getContentSize();
    setUniformVec2("v_texSize_brush", Vec2(size.width, size.height));
    setUniformTexture("s_texture_brush", _brush->getTexture());
}

void Scribble::setTargetTexture(Sprite* target)
{
    setPictureUniforms("v_texSize_target", "s_texture_target", target);
}

void Scribble::setPictureUniforms(const char* sizeName, const char* textureName, Sprite* picture)
{
    if (!picture) return;
    const Size size = picture->getContentSize();
    setUniformVec2(sizeName, Vec2(size.width, size.height));
    setUniformTexture(textureName, picture->getTexture());
}

void Scribble::setTargetSolid(bool solid, float rate)
{
    setUniformInt("v_solid_brush", solid ? 1 : 0);
    setUniformFloat("v_solid_rate", rate);
}

void Scribble::setBrushAlphaTestValue(float value)
{
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, "Apha value must in [0.0,1.0]");
    setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value)
{
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, "Apha value must in [0.0,1.0]");
    setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setAntiAliasingBrush(bool antiAliasing)
{
    _antiAliasing = antiAliasing;
    setUniformInt("anti_aliasing_brush", antiAliasing ? 1 : 0);
}

void Scribble::antiAliasing(RenderTexture* canvas)
{
    if (canvas && canvas->getTexture()) canvas->getTexture()->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(RenderTexture* canvas)
{
    if (canvas && canvas->getTexture()) canvas->getTexture()->setAliasTexParameters();
}

void Scribble::setPaintPosition(const Vec2& point)
{
    // Asked through the virtual getter, so a subclass can have the offset measured against another
    // sprite.
    Sprite* target = getTarget();
    if (!target || !_brush) return;
    const double tx = target->getPosition().x, ty = target->getPosition().y;
    const double tw = target->getContentSize().width, th = target->getContentSize().height;
    const double bw = _brush->getContentSize().width, bh = _brush->getContentSize().height;
    // The target's position is taken as its centre and its size as unscaled. With a 200 by 200
    // target at (100, 100), a 40 by 40 brush and the point (130, 150), x is 30 + 100 - 20 = 110.
    const double x = (point.x - tx) + tw / 2 - bw / 2;
    // Canvas y grows upwards while texture rows count from the top, hence the subtraction from the
    // height: 200 - (50 + 100 + 20) = 30 for the same stamp. Near an edge either value can be
    // negative, as the brush then overhangs the target.
    const double y = th - ((point.y - ty) + th / 2 + bh / 2);
    setUniformVec2("v_texCoord_target", Vec2(static_cast<float>(x), static_cast<float>(y)));
}

bool Scribble::isReadyToPaint() { return _brush && _brush->getTexture() && _target; }

void Scribble::paint(RenderTexture* canvas, const Vec2& point)
{
    paint(canvas, std::vector<Vec2>{point});
}

void Scribble::paint(RenderTexture* canvas, const Vec2& from, const Vec2& to)
{
    if (!_brush) return;
    // Truncated after scaling; never below 1, so a narrow or empty brush still advances.
    const double quarter = static_cast<double>(_brush->getContentSize().width) / 4.0;
    // A brush 50 wide at scale 0.5 gives 6.25, so 6; one 10 wide at scale 0.3 gives 0.75, which
    // becomes 1. The absolute value lets a mirrored brush with negative scale work too.
    const double step = std::max(1.0, std::trunc(std::fabs(quarter * _brush->getScaleX())));
    paint(canvas, ScribbleUtil::getInstance()->interpolate(from, to, static_cast<float>(step)));
}

void Scribble::paint(RenderTexture* canvas, const std::vector<Vec2>& points)
{
    if (!canvas || !canvas->getSprite() || points.empty()) return;
    if (!isReadyToPaint()) {
        // Logged once per unready spell, because paint can run for every move of a finger; the
        // next ready call arms the warning again.
        if (!_warnedNotReady) {
            LOGW(kTag, "Scribble: no brush picture, target or mask set; stamps are skipped");
            _warnedNotReady = true;
        }
        return;
    }
    _warnedNotReady = false;
    Sprite* sprite = canvas->getSprite();
    const Size size = sprite->getContentSize();
    const Rect inside(0.f, 0.f, size.width, size.height);
    Renderer* renderer = Director::getInstance()->getRenderer();
    // One pass into the canvas for the whole list; every stamp is still drawn on its own, in
    // order, before the next one changes the offset its program reads.
    bool drawing = false;
    for (const Vec2& world : points) {
        const Vec2 p = sprite->convertToNodeSpace(world);
        // The test is on the brush's centre, so a stamp centred just outside is skipped even if
        // its edge would reach the canvas.
        if (!inside.containsPoint(p)) continue;
        // The pass is opened by the first point that lies inside. A list wholly outside never
        // begins one, and the end() after the loop is skipped to match.
        if (!drawing) {
            canvas->begin();
            drawing = true;
        }
        setPaintPosition(p);
        _brush->setPosition(p);
        _brush->visit();
        if (renderer) renderer->flush();
    }
    if (drawing) canvas->end();
}

void Scribble::removeTargetObserver(RenderTexture* canvas)
{
    NotificationCenter::getInstance()->removeObserver(canvas, "event_come_to_background");
    NotificationCenter::getInstance()->removeObserver(canvas, "event_come_to_foreground");
}

void Scribble::setUniformInt(const char* name, int value)
{
    if (GLProgramState* state = programState()) state->setUniformInt(name, value);
}

void Scribble::setUniformFloat(const char* name, float value)
{
    if (GLProgramState* state = programState()) state->setUniformFloat(name, value);
}

void Scribble::setUniformVec2(const char* name, const Vec2& value)
{
    if (GLProgramState* state = programState()) state->setUniformVec2(name, value);
}

void Scribble::setUniformVec4(const char* name, float r, float g, float b, float a)
{
    if (GLProgramState* state = programState()) state->setUniformVec4(name, Vec4(r, g, b, a));
}

void Scribble::setUniformTexture(const char* name, Texture2D* texture)
{
    if (GLProgramState* state = programState()) state->setUniformTexture(name, texture);
}

void Scribble::setImageTarget(Sprite* target)
{
    // Named with its class to bypass virtual dispatch, so an override of setTarget can call this
    // method without calling itself again.
    Scribble::setTarget(target);
    _colourTarget = false;
    setUniformInt("v_taret_type_color", 0);
}

void Scribble::setColourTarget(const Color4F& colour)
{
    // The target sprite stays retained, and its size and texture uniforms stay set, so going back
    // to the same image only needs the switch turned to 0.
    _colourTarget = true;
    setUniformVec4("v_color_target", colour.r, colour.g, colour.b, colour.a);
    setUniformInt("v_taret_type_color", 1);
}

bool Scribble::isReadyToPaintThrough(Sprite* mask) const
{
    // A flat colour counts as something to paint from, so no target sprite is needed in that case.
    return _brush && _brush->getTexture() && mask && mask->getTexture() && (_colourTarget || _target);
}

bool Scribble::replaceSprite(Sprite*& slot, Sprite* sprite)
{
    if (!sprite) return false;
    // Textures are compared, not sprites: a different sprite on the same texture is not taken
    // over, and the slot keeps the first one.
    if (slot && slot->getTexture() == sprite->getTexture()) return false;
    // The new sprite is retained before the old one is released, so it survives even if the old
    // one held the last other reference to it.
    sprite->retain();
    if (slot) slot->release();
    slot = sprite;
    return true;
}
