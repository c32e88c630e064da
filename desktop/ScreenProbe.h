#pragma once
// What the player is looking at, by class name, for the frame statistics and the monkey's
// start: the running scene (the incoming one while a transition runs) named after its own
// class, or after its content layer when it is a plain engine scene, and the modal popup
// over it, if one is up.

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

struct ScreenState {
    // Identity of the scene the player sees (compared between frames, never dereferenced).
    const engine::Scene* scene = nullptr;
    std::string sceneName;
    // The popup over it, or null.
    const engine::Node* popup = nullptr;
    std::string popupName;
    // A transition is running (touches are off).
    bool inTransition = false;

    // The row a frame counts to: the popup when one is up, else the scene.
    const std::string& shownName() const { return popup ? popupName : sceneName; }
};

ScreenState probeScreen();
// A screen is up with no transition running and no scene change waiting.
bool isSettled(const ScreenState& state);
// The launch splash has ended and the screen after it is settled.
bool isLaunchOver();
// The class name of an object, without namespaces' mangling ("HomeScene", "engine::Scene").
std::string classNameOf(const engine::Node& node);
