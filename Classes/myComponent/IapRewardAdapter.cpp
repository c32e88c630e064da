/*
 * Reuses the base adapter's frame and choice handling, changing just the depth at which the frame
 * is attached: a negative z draws it before the cell itself.
 */
#include "myComponent/IapRewardAdapter.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* kTag = "IapRewardAdapter";
constexpr int kFrameZ = -1;
} // namespace

IapRewardAdapter* IapRewardAdapter::createR(GridView* grid, const std::string& frameImage)
{
    return createAdapter<IapRewardAdapter>(grid, frameImage);
}

IapRewardAdapter::IapRewardAdapter(GridView* grid, const std::string& frameImage) : IAPAdapter(grid, frameImage) {}

void IapRewardAdapter::itemView(Node* node, long)
{
    Sprite* frame = makeFrame(node);
    // No frame comes back for a null or already framed cell, so node can be used below without its
    // own check.
    if (!frame) return;
    node->addChild(frame, kFrameZ, kFrameTag);
    // A crown the player made gets the same single frame; its size is logged.
    if (_type == "crown" && node->getName() == "DIYItemCrown") {
        LOGD(kTag, "=========%f,%f", node->getContentSize().width, node->getContentSize().height);
    }
}
