#pragma once
// What the armature logics share: the bean's target as an armature, the painting canvas a bone
// carries as its display (found or made), a display's world rectangle, the bubble wipe and the
// fading of results.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

#include <functional>
#include <string>

class ScribbleArmatureNode;
class ToolBean;

namespace engine {
class Armature;
class Bone;
class Node;
} // namespace engine

namespace logickit {

// The bean's target as an armature, or null after the log line every logic writes for a
// target of another kind.
engine::Armature* armatureOf(const ToolBean* bean);

// The canvas the bone shows, when its current display is one.
ScribbleArmatureNode* canvasOf(engine::Bone* bone);

// A new canvas the size of the target picture, hung on the bone as its display 0 and shown:
// linked to the bone, its own touches off, the target taken, the armature's node-to-world
// transform given, its picture sampled anti-aliased. With prefill, it first stamps the target
// itself at the armature's position, so it starts showing the whole target. Then it takes
// brushPath with brushType and brushScale. Null (one log line) when the target picture does
// not load.
ScribbleArmatureNode* makeBoneCanvas(engine::Armature* armature, engine::Bone* bone, const std::string& targetPath,
                                     bool prefill, const std::string& brushPath, int brushType, float brushScale);

// Stamps the target itself once at the armature's position (the canvas then shows it all).
void prefillCanvas(ScribbleArmatureNode* canvas, engine::Armature* armature, const std::string& targetPath);

// Origin = the node's (0, 0) in world space, size = its content size.
engine::Rect worldRect(const engine::Node* node);
// The node's anchor position in world space.
engine::Vec2 worldAnchor(const engine::Node* node);

// Holds one canvas (retained) for a logic.
void holdCanvas(ScribbleArmatureNode*& slot, ScribbleArmatureNode* canvas);

// Walks the bubbles in order and takes off the first `limit` that `hit` accepts: each shrinks
// to 0.1 over `seconds`, then removes itself, and leaves the list at once.
void wipeBubbles(engine::Vector<engine::Node*>& bubbles, int limit, float seconds,
                 const std::function<bool(engine::Node*)>& hit);

// A bubble is hit when one of `samples` points evenly spaced on the segment from -> to (the
// last one on `to`) lies in its box: corner at its world anchor position, its content size.
bool segmentHits(engine::Node* bubble, const engine::Vec2& from, const engine::Vec2& to, int samples);

// Every node fades out over `seconds` and removes itself; the list is emptied.
void fadeAwayAll(engine::Vector<engine::Node*>& nodes, float seconds);

// Appends the nodes of `nodes` that `results` does not hold yet.
void adopt(engine::Vector<engine::Node*>& results, const engine::Vector<engine::Node*>& nodes);

} // namespace logickit
