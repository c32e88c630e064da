// Feeds arbitrary bytes to the skeleton JSON reader as a skeleton file, then poses what it read:
// every animation played on a track for a few steps, world transforms and the world vertices
// of every attachment. None may crash, hang or read out of bounds.
#include "FuzzSupport.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Goes through every skin rather than just the one in use, so attachments the animations never
// show are computed as well. One buffer serves them all and is resized before each call to the
// number of floats that kind of attachment needs.
void computeAll(engine::spSkeleton& skeleton)
{
    using namespace engine;
    std::vector<float> world;
    for (const auto& slot : skeleton.slots) {
        for (const auto& skin : skeleton.data->skins) {
            for (const auto& entry : skin->getAttachments()) {
                // The key's first part is a slot index. Entries of other slots are skipped here
                // and computed on their own slot's turn, against the right bone.
                if (entry.first.first != slot->data->index) continue;
                spAttachment* a = entry.second.get();
                switch (a->type) {
                case spAttachmentType::Region:
                    // Four corners, an x and a y each.
                    world.resize(8);
                    static_cast<spRegionAttachment*>(a)->computeWorldVertices(*slot->bone, world.data());
                    break;
                case spAttachmentType::BoundingBox: {
                    auto* box = static_cast<spBoundingBoxAttachment*>(a);
                    world.resize(box->vertices.size());
                    box->computeWorldVertices(*slot->bone, world.data());
                    break;
                }
                case spAttachmentType::Mesh: {
                    auto* mesh = static_cast<spMeshAttachment*>(a);
                    world.resize(mesh->vertices.size());
                    mesh->computeWorldVertices(*slot, world.data());
                    mesh->updateUVs();
                    break;
                }
                case spAttachmentType::WeightedMesh: {
                    auto* mesh = static_cast<spWeightedMeshAttachment*>(a);
                    // Sized from the UVs, not the vertices: each vertex has one u,v pair and
                    // yields one x,y pair, so 5 vertices need 10 floats however many bones weigh
                    // on them.
                    world.resize(mesh->regionUVs.size());
                    mesh->computeWorldVertices(*slot, world.data());
                    mesh->updateUVs();
                    break;
                }
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    // Built once and shared by every input. It offers two regions, a and b, side by side on one 8
    // by 8 page, with b rotated.
    static engine::spAtlas* atlas = [] {
        auto* a = new engine::spAtlas();
        std::string error;
        a->parse("p.png\nsize: 8,8\na\n  bounds: 0,0,4,4\nb\n  bounds: 4,0,4,4\n  rotate: true\n", "", error);
        return a;
    }();
    engine::SkeletonJson reader(atlas, 0.5f);
    auto skeletonData = reader.readText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!skeletonData) return 0;
    // Both are built on *skeletonData, which is declared before them and so is destroyed after
    // them.
    engine::spSkeleton skeleton(*skeletonData);
    engine::spAnimationState state(*skeletonData);
    int track = 0;
    for (const auto& animation : skeletonData->animations) {
        // Spreads the animations over tracks 0 to 3; the sixth, with track at 5, lands on track 1
        // without looping. The same animation is then queued behind itself, looping.
        state.setAnimation(track % 4, animation.get(), track % 2 == 0);
        state.addAnimation(track % 4, animation.get(), true, 0.f);
        ++track;
        // Checked after the increment, so at most 17 animations are started.
        if (track > 16) break;
    }
    // The order matters: time advances, the pose is applied, then the world transforms that
    // computeAll relies on are rebuilt from it.
    for (int step = 0; step < 4; ++step) {
        state.update(0.37f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    computeAll(skeleton);
    skeleton.setToSetupPose();
    for (const auto& skin : skeletonData->skins) skeleton.setSkin(skin.get());
    return 0;
}
