/*
 * Maps the names accepted for a start screen to calls on the GameController. Lookup and the list
 * of names both read the one table, so a new entry reaches both.
 */
#include "SceneTable.h"

#include "manage/GameController.h"

namespace {
GameController* flow() { return GameController::getInstance(); }
} // namespace

const std::vector<SceneEntry>& knownScenes()
{
    // Built on the first call and kept until exit, so pointers from findScene stay valid. The
    // lambdas capture nothing, as a plain function pointer requires.
    static const std::vector<SceneEntry> scenes = {
        {"home", [] { flow()->enterHomeScene(); }},
        {"story", [] { flow()->enterStoryScene(); }},
        {"map", [] { flow()->enterMapScene(); }},
        {"spa", [] { flow()->enterSpaScene(); }},
        {"makeup", [] { flow()->enterMakeUpScene(); }},
        {"dress", [] { flow()->enterDressupScene(); }},
        {"nail", [] { flow()->enterNailPresetScene(); }},
        {"photo", [] { flow()->enterPhotoScene(); }},
        {"mix", [] { flow()->enterMixScene(); }},
    };
    return scenes;
}

// The match is exact, including case.
const SceneEntry* findScene(const std::string& name)
{
    for (const SceneEntry& entry : knownScenes()) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

std::string knownSceneNames()
{
    std::string names;
    for (const SceneEntry& entry : knownScenes()) {
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}
