/*
 * Supplies the resource paths and armature names that the two FingerLayer sources share.
 */
#pragma once
// The pictures, brushes, particles and armature a nail is built from.

namespace nailassets {

// Used twice: its picture size fixes the size of the canvas, and the same path is the canvas's
// shape.
inline constexpr const char* kPaintArea = "content/naildesign/scrrible_rect.png";
inline constexpr const char* kFingerSkin = "content/naildesign/fingers/finger_1.png";
inline constexpr const char* kStencil = "content/naildesign/stencil.png";
inline constexpr const char* kNailShadow = "content/naildesign/nail_shadow.png";
inline constexpr const char* kRemover = "content/naildesign/nail_remover_d.png";
inline constexpr const char* kCotton = "content/naildesign/nail_cotton.png";
// Stands for "no sticker": setStickerSkin shows it, and stores its path as the sticker's name,
// when a sticker is toggled off.
inline constexpr const char* kStickerAlpha = "content/naildesign/sticker_alpha.png";
inline constexpr const char* kScribbleTips = "content/naildesign/ui/guide_2.png";
inline constexpr const char* kEraserBrush = "content/brush_solid/solid_brush_48.png";
inline constexpr const char* kTouchParticle = "particle/nail_touch.plist";
inline constexpr const char* kDropParticle = "particle/dress.plist";
inline constexpr const char* kZoomArmatureFile = "animation/nail/nailzoom/zoom_motion.ExportJson";
// This name and the movement below are looked up in the armature file above, so the three have to
// change together.
inline constexpr const char* kZoomArmature = "zoom_motion";
inline constexpr const char* kZoomMovement = "zoom";

} // namespace nailassets
