#pragma once
// Fragment stages of the brush programs (paired with the engine's default vertex stage, whose
// v_texCoord runs over the brush picture, 0..1 from its top-left corner). The target, shape and
// pattern pictures are sampled at the brush texel's position inside them:
// (v_texCoord_target + v_texCoord * v_texSize_brush) / picture size.

namespace scribble_shaders {

// Copies the target through the brush; alpha tests on both, or a black fade.
const char* brushFragment();
// Target image or flat colour, painted only where the shape is not fully transparent.
const char* shapeFragment();
// Target image or flat colour, painted only where the pattern has the chosen colour.
const char* patternFragment();

} // namespace scribble_shaders
