#pragma once
// Makes a skeleton slot's current attachment show a whole picture (an item put on the model:
// a dress, a hair style, earrings) without touching the skeleton's files: the attachment's
// region is pointed at a page of the skeleton's own atlas made for the picture.

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
class Texture2D;
class spSlot;
} // namespace engine

class SpineUtils {
public:
    // Loads the picture through the texture cache first; a missing picture logs and changes
    // nothing.
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slot,
                              const std::string& image);
    // Region, mesh and weighted-mesh attachments are re-textured; other kinds are left alone.
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slot,
                              engine::Texture2D* texture);

    // changeDisplay, then the slot is drawn upside down (render textures are bottom-up).
    static void changeDisplayByRendertextrure(engine::SkeletonAnimation* skeleton, const std::string& slot,
                                              engine::Texture2D* texture);
    // The skin's attachment named like the slot becomes the slot's attachment.
    static void changeSkin(engine::SkeletonAnimation* skeleton, const std::string& skin,
                           const std::string& slot);
    // Whether p lies inside the quad the slot was last drawn with (skeleton-parent space).
    static bool isPointInSlot(engine::spSlot* slot, const engine::Vec2& p);
    // Kept for callers of the older interface; they change nothing.
    static void addDisplayToBone(engine::SkeletonAnimation* skeleton, const std::string& name,
                                 engine::Sprite* sprite);
    static void addDisplayToSlot(engine::SkeletonAnimation* skeleton, const std::string& name,
                                 engine::Sprite* sprite);
    static void addRTDisplayToSlot(engine::SkeletonAnimation* skeleton, const std::string& name,
                                   engine::Sprite* sprite);

    // Every picture handed to changeDisplay stays loaded (once each) until this is called.
    static void clearDisplayTexs();
};
