#pragma once
// What the skeleton slot logics share: the bean's target as a skeleton, the slot canvas of a
// slot (found in the canvas cache and bound to this visit's model, or made), the box a slot
// was last drawn in, and the wipe of a painted slot canvas.
//
// A cached canvas outlives the model it was made on. Binding puts a small watch node on the
// skeleton: when the skeleton goes, the watch unbinds every canvas still bound to it, so a
// cached canvas never points at a freed model; the next painter of that slot binds it to the
// new model, strokes included.

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <string>

class ScribbleSpineNode;
class ToolBean;

namespace engine {
class Image;
class SkeletonAnimation;
class spSlot;
} // namespace engine

namespace slotkit {

// The bean's target as a skeleton, or null after the log line every logic writes for a
// target of another kind.
engine::SkeletonAnimation* skeletonOf(const ToolBean* bean);

// Binds the canvas to the skeleton's slot: the slot shows the canvas, the canvas stands in the
// skeleton's parent at z -1000 (when it is in no scene yet), and it is unbound when the
// skeleton goes. A canvas already bound to this skeleton and slot is left as it is.
void bindSlotCanvas(ScribbleSpineNode* canvas, engine::SkeletonAnimation* skeleton, engine::spSlot* slot);

// A new canvas of the target picture's size, cached under the slot's name and bound to it (not
// yet added to the scene). Null, with one log line naming the picture, when it does not load.
ScribbleSpineNode* makeSlotCanvas(engine::SkeletonAnimation* skeleton, engine::spSlot* slot,
                                  const std::string& slotName, const std::string& targetPath);

// Adds a bound canvas to its skeleton's parent at z -1000, when it stands in no scene.
void standInScene(ScribbleSpineNode* canvas);

// The slot's last drawn quad as a box: origin at the bottom-left corner, width = bottom-right
// x - bottom-left x, height = top-left y - bottom-left y (skeleton-parent space).
engine::Rect slotBox(const engine::spSlot* slot);

// Fades the canvas picture out while tinting it black over 0.3 s, then clears the canvas and
// shows its picture opaque again. A canvas off the stage is entered for the fade and left again
// after it.
void wipeSlotCanvas(ScribbleSpineNode* canvas);

// A mask picture decoded to RGBA8 (autoreleased), or null with one log line naming the file.
engine::Image* loadMask(const std::string& path);

// The alpha byte of the mask pixel under q, the mask's bottom-left corner standing at the box's
// (columns from the box's left, rows from the mask's top); -1 when q is outside the box or the
// picture. `rgba` receives the pixel when given.
int maskAlphaAt(const engine::Image* mask, const engine::Rect& box, const engine::Vec2& q,
                unsigned char* rgba = nullptr);

// Holds one canvas (retained) for a logic.
void holdCanvas(ScribbleSpineNode*& held, ScribbleSpineNode* canvas);

} // namespace slotkit
