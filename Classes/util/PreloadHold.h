#pragma once
// The pictures a loading cover loaded for the screen after it, kept alive as long as that
// screen lives. A scene change purges every picture no node uses, and the change into the
// screen would otherwise drop the ones it shows only later (a story's second part, a chooser
// a tap opens), which it would then decode again on the frame that first shows them.

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Scene;
} // namespace engine

class PreloadHold : public engine::Ref {
public:
    // Hangs the pictures on `screen` (the scene itself, or a transition's incoming scene) as
    // its user object; nothing when there is no screen or no picture.
    static void attach(engine::Scene* screen, const engine::Vector<engine::Texture2D*>& pictures);

    static PreloadHold* create(const engine::Vector<engine::Texture2D*>& pictures);

    const engine::Vector<engine::Texture2D*>& getPictures() const { return _pictures; }

private:
    PreloadHold() = default;
    bool init(const engine::Vector<engine::Texture2D*>& pictures);

    engine::Vector<engine::Texture2D*> _pictures;
};
