#pragma once
// Building blocks the phase effects share: where the finger is in the tool's space, the glide
// of the use sprite towards it, the placing rule, the wobble and the pulse. All actions run at
// constant speed; rotations are the engine's (clockwise positive).

#include "engine/base/Vec2.h"

class Tool;

namespace engine {
class Action;
class ActionInterval;
class Node;
class Sprite;
} // namespace engine

namespace effectkit {

// The current touch's location in the tool's node space; false (and `out` untouched) when no
// finger is on the tool.
bool touchPoint(Tool* tool, engine::Vec2& out);

// The use sprite moves to the touch point over `seconds`; nothing without a touch.
void glide(Tool* tool, float seconds);
// The same move together with a rotation to `degrees` over `seconds`; only the rotation
// runs without a touch.
void glideTurning(Tool* tool, float seconds, float degrees);

// Puts the point at fraction (rx, ry) of the sprite onto the point at fraction (rx, ry) of the
// tool: (0.5, 0.5) centres it, (0.5, 1) top edges together, (0.5, 0) bottom edges together.
void place(Tool* tool, engine::Node* sprite, float rx, float ry);

// A rotation to +degrees over `seconds`, to -degrees over twice that, back to 0 over `seconds`,
// forever.
engine::Action* wobble(float degrees, float seconds);
// A pause of 0.25 s, a fade to 25 over 0.85 s, a pause of 0.25 s, a fade in over 0.85 s, forever.
engine::Action* pulse();

// A jump of 0.5 s and 2 arcs to `position`; a negative height dips.
engine::ActionInterval* jumpHome(const engine::Vec2& position, float height);

// Shows or hides the three sprites in one call.
void showSprites(Tool* tool, bool normal, bool select, bool use);

} // namespace effectkit
