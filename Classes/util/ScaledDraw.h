#pragma once
// A sprite drawn at another scale into a picture of its own, as both the node kit and the
// game helper hand out.

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

// Draws the sprite at `scale` into a new cleared render texture of its scaled size, with
// smoothing; the sprite's anchor, position and scale are left as they were. Null when no
// render texture could be made.
engine::RenderTexture* drawScaled(engine::Sprite* sprite, float scale);
