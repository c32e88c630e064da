#pragma once
// The largest texture side the engine asks any GL for. Picture and text readers refuse bigger
// sizes before they allocate anything; Texture2D still checks the running GL's own limit.

namespace engine {

constexpr int MAX_TEXTURE_SIDE = 16384;

} // namespace engine
