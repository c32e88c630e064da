#pragma once
// The closed-form easing curves that more than one user needs (the ease actions and the
// armature's key-frame tweens), so both move along exactly the same path.

namespace engine::curves {

// Four falling parabolas that end on 1, each bounce lower.
float bounceOut(float t);
// A decaying sine around 1; `period` is the length of one swing in units of t.
float elasticOut(float t, float period);
// Pulls back below 0 before heading for 1.
float backIn(float t);

} // namespace engine::curves
