/*
 * Holds the GLSL source of three fragment stages, which share a header and differ in how they mask
 * and colour a stamp. Each first drops fragments where the brush is too transparent, then finds
 * the matching place in the other pictures, applies its own tests and writes the colour. The brush
 * classes set uniforms by name, so a uniform renamed here must be renamed in their setters too.
 */
#include "component/scribble/ScribbleShaders.h"

namespace {

// Adjacent string literals join, so this text leads each raw string below. Fragment shaders in
// GLSL ES have no default float precision, hence the block choosing highp where available and
// mediump elsewhere.
#define SCRIBBLE_FRAGMENT_HEADER                                                             \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"                                                    \
    "precision highp float;\n"                                                               \
    "#else\n"                                                                                \
    "precision mediump float;\n"                                                             \
    "#endif\n"                                                                               \
    "varying lowp vec4 v_fragmentColor;\n"                                                   \
    "varying mediump vec2 v_texCoord;\n"

// With a 32-pixel brush, v_texCoord 0.5, offset 100 and a 200-pixel target, the sample lies at
// (100 + 16) / 200 = 0.58. At a threshold of 0 the brush test still drops fully transparent
// texels, while the target test keeps them. With v_solid_brush at 0 the target's colour is
// ignored: a rate of 0.3 writes black with alpha 0.7.
const char* kBrush = SCRIBBLE_FRAGMENT_HEADER R"(
uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 at = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
    vec4 target = texture2D(s_texture_target, at);
    if (target.a < f_alpha_value_target) discard;
    vec4 colour = v_fragmentColor * target;
    if (anti_aliasing_brush == 1) colour *= brush.a;
    gl_FragColor = v_solid_brush != 0 ? colour : vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";

// The shape only gates: a texel with alpha 0.01 lets the colour through at full strength, since
// shape alpha is not multiplied in. With v_solid_brush at 0, alpha is scaled by the distance from
// the brush's top-left corner, from 0 there to about 0.71 at the opposite one.
const char* kShape = SCRIBBLE_FRAGMENT_HEADER R"(
uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform sampler2D s_texture_shape;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_shape;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target; // declared for the family's setters; not tested here
uniform vec4 v_color_target;
uniform int v_taret_type_color;
uniform int v_solid_brush;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 offset = v_texCoord_target + v_texCoord * v_texSize_brush;
    vec4 colour = v_color_target;
    if (v_taret_type_color == 0) colour = texture2D(s_texture_target, offset / v_texSize_target);
    vec4 shape = texture2D(s_texture_shape, offset / v_texSize_shape);
    if (shape.a == 0.0) discard;
    if (anti_aliasing_brush == 1) colour *= brush.a;
    colour *= v_fragmentColor;
    if (v_solid_brush == 0) colour.a *= length(v_texCoord) / 2.0;
    gl_FragColor = colour;
}
)";

const char* kPattern = SCRIBBLE_FRAGMENT_HEADER R"(
uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform sampler2D s_texture_pattern;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_pattern;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform vec4 v_color_target;
uniform int v_taret_type_color;
uniform vec4 v_pattern_color;
uniform float f_tolerance;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 offset = v_texCoord_target + v_texCoord * v_texSize_brush;
    vec4 pattern = texture2D(s_texture_pattern, offset / v_texSize_pattern);
    // A hair over one byte step absorbs the rounding of 8-bit texels to floats.
    float tolerance = max(1.0 / 255.0, f_tolerance) + 0.5 / 1024.0;
    vec3 difference = abs(pattern.rgb - v_pattern_color.rgb * pattern.a);
    if (difference.r > tolerance || difference.g > tolerance || difference.b > tolerance) discard;
    if (pattern.a == 0.0) discard;
    vec4 colour = v_color_target;
    if (v_taret_type_color == 0)
        colour = texture2D(s_texture_target, clamp(offset / v_texSize_target, 0.0, 1.0));
    if (anti_aliasing_brush == 1) colour *= brush.a;
    colour *= pattern.a;
    colour *= v_fragmentColor;
    gl_FragColor = colour;
}
)";

#undef SCRIBBLE_FRAGMENT_HEADER

} // namespace

namespace scribble_shaders {

// These point to string constants that live as long as the program, so callers have nothing to
// free.
const char* brushFragment() { return kBrush; }
const char* shapeFragment() { return kShape; }
const char* patternFragment() { return kPattern; }

} // namespace scribble_shaders
