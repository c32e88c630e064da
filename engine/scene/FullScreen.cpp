/*
 * Sets up a node's placement, reading the window size once, at the call.
 */
#include "engine/scene/FullScreen.h"

#include "engine/director/Director.h"

namespace engine {

void fillDesignArea(Node& node)
{
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node.setContentSize(Director::getInstance()->getWinSize());
}

} // namespace engine
