/*
 * Adds a shape picture to the brush: its size and texture become uniforms of the program, and the
 * same sprite is what getTarget() returns and readiness to paint is checked through. The picture
 * or flat colour being painted goes through the base class.
 */
#include "component/scribble/ScribbleShape.h"

#include "component/scribble/ScribbleShaders.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribbleShape::ScribbleShape(Sprite* brush) : Scribble(brush) {}

ScribbleShape::~ScribbleShape()
{
    if (_shape) _shape->release();
}

void ScribbleShape::setBrushShader() { installProgram(scribble_shaders::shapeFragment()); }

void ScribbleShape::setTarget(Sprite* target) { setImageTarget(target); }

void ScribbleShape::setTarget(const Color4F& colour) { setColourTarget(colour); }

Sprite* ScribbleShape::getTarget() { return _shape; }

void ScribbleShape::setShape(Sprite* shape)
{
    if (replaceSprite(_shape, shape)) setShapeTexture(shape);
}

void ScribbleShape::setShapeTexture(Sprite* shape)
{
    setPictureUniforms("v_texSize_shape", "s_texture_shape", shape);
}

bool ScribbleShape::isReadyToPaint() { return isReadyToPaintThrough(_shape); }
