#pragma once
// The pictures a loading cover loaded for the screen after it, kept alive as long as that
// screen lives. A scene change purges every picture no node uses, and the change into the
// screen would otherwise drop the ones it shows only later (a story's second part, a chooser
// a tap opens), which it would then decode again on the frame that first shows them. A
// picture the screen has shown and then changed away from is let go of, so that it can leave.

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

class PreloadHold : public engine::Ref {
public:
    // Hangs the pictures on `screen` (the scene itself, or a transition's incoming scene) as
    // its user object; nothing when there is no screen or no picture.
    static void attach(engine::Scene* screen, const engine::Vector<engine::Texture2D*>& pictures);

    // The hold of the screen `node` is on lets go of the picture loaded from `path`; nothing
    // when the screen holds none.
    static void letGo(const engine::Node* node, const std::string& path);

    static PreloadHold* create(const engine::Vector<engine::Texture2D*>& pictures);

    const engine::Vector<engine::Texture2D*>& getPictures() const { return _pictures; }

private:
    PreloadHold() = default;
    bool init(const engine::Vector<engine::Texture2D*>& pictures);

    engine::Vector<engine::Texture2D*> _pictures;
};
