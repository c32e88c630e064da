/*
 * Gives the brush program a pattern picture, the colour to match and a tolerance, next to the
 * brush and target handled by the base class. The pattern is also what getTarget() returns and
 * what readiness to paint is checked through, so the picture supplying the colour is a different
 * sprite.
 */
#include "component/scribble/ScribblePattern.h"

#include "component/scribble/ScribbleShaders.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribblePattern::ScribblePattern(Sprite* brush) : Scribble(brush) {}

ScribblePattern::~ScribblePattern()
{
    if (_pattern) _pattern->release();
}

void ScribblePattern::setBrushShader() { installProgram(scribble_shaders::patternFragment()); }

void ScribblePattern::setTarget(Sprite* target) { setImageTarget(target); }

void ScribblePattern::setTarget(const Color4F& colour) { setColourTarget(colour); }

Sprite* ScribblePattern::getTarget() { return _pattern; }

void ScribblePattern::setPattern(Sprite* pattern)
{
    if (replaceSprite(_pattern, pattern)) setPatternTexture(pattern);
}

void ScribblePattern::setPatternTexture(Sprite* pattern)
{
    if (!pattern) return;
    if (Texture2D* texture = pattern->getTexture()) {
        Texture2D::TexParams params;
        // The program compares texel colours, so nearest sampling matters: a linear blend between
        // a red and a blue region would match neither.
        params.minFilter = GL_NEAREST;
        params.magFilter = GL_NEAREST;
        params.wrapS = GL_CLAMP_TO_EDGE;
        params.wrapT = GL_CLAMP_TO_EDGE;
        texture->setTexParameters(params);
    }
    setPictureUniforms("v_texSize_pattern", "s_texture_pattern", pattern);
}

void ScribblePattern::setTolerance(int tolerance)
{
    // Colours in the program run 0..1, so a tolerance of 51 is passed as 0.2.
    setUniformFloat("f_tolerance", static_cast<float>(tolerance) / 255.f);
}

void ScribblePattern::setPatternColor(const Color4F& colour)
{
    // The program reads only red, green and blue from this.
    setUniformVec4("v_pattern_color", colour.r, colour.g, colour.b, colour.a);
}

bool ScribblePattern::isReadyToPaint() { return isReadyToPaintThrough(_pattern); }
