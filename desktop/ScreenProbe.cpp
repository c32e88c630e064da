#include "ScreenProbe.h"

#include "commonlayer/PopupLayer.h"
#include "manage/SceneController.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace engine;

namespace {

bool isEngineClass(const std::string& name) { return name.rfind("engine::", 0) == 0; }

// A plain scene is named after its first child of a game class (HomeScene::scene() holds a
// HomeScene layer).
std::string nameOfScene(const Scene& scene)
{
    std::string own = classNameOf(scene);
    if (!isEngineClass(own)) {
        return own;
    }
    for (Node* child : scene.getChildren()) {
        std::string name = classNameOf(*child);
        if (!isEngineClass(name)) {
            return name;
        }
    }
    return own;
}

// The last popup in draw order (children are in draw order once a frame has visited them),
// so the one on top when several are up. A popup's own subtree is not searched.
const PopupLayer* topPopup(const Node& node)
{
    const PopupLayer* top = nullptr;
    for (const Node* child : node.getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (const auto* popup = dynamic_cast<const PopupLayer*>(child)) {
            top = popup;
        } else if (const PopupLayer* inner = topPopup(*child)) {
            top = inner;
        }
    }
    return top;
}

} // namespace

std::string classNameOf(const Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

ScreenState probeScreen()
{
    ScreenState state;
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        state.inTransition = true;
        running = transition->getInScene();
    }
    if (!running) {
        return state;
    }
    state.scene = running;
    state.sceneName = nameOfScene(*running);
    if (const PopupLayer* popup = topPopup(*running)) {
        state.popup = popup;
        state.popupName = classNameOf(*popup);
    }
    return state;
}

bool isSettled(const ScreenState& state)
{
    return state.scene && !state.inTransition && !SceneController::getInstance()->isChanging();
}

bool isLaunchOver()
{
    ScreenState state = probeScreen();
    return isSettled(state) && state.sceneName != "LaunchScene";
}
