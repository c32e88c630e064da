#pragma once
// The screens `--scene NAME` can start at: each name with the scene flow's own enter
// operation for it. A screen that lands adds one line to the table in SceneTable.cpp.

#include <string>
#include <vector>

struct SceneEntry {
    const char* name;
    // Enters the screen through the game's scene flow (loading scene, then the screen).
    void (*enter)();
};

// Every known screen, in the order the game reaches them.
const std::vector<SceneEntry>& knownScenes();
// The entry of that name, or null.
const SceneEntry* findScene(const std::string& name);
// "home, story, ..." for messages.
std::string knownSceneNames();
