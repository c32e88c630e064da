#pragma once
// Makes a skeleton slot's current attachment show a whole picture (an item put on the model:
// a dress, a hair style, earrings) without touching the skeleton's files: the attachment's
// region is pointed at a page of the skeleton's own atlas made for the picture.

#include <string>

namespace engine {
class SkeletonAnimation;
class Texture2D;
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

    // Every picture handed to changeDisplay stays loaded (once each) until this is called.
    static void clearDisplayTexs();
};
