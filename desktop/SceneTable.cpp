#include "SceneTable.h"

#include "manage/GameController.h"

namespace {
GameController* flow() { return GameController::getInstance(); }
} // namespace

const std::vector<SceneEntry>& knownScenes()
{
    static const std::vector<SceneEntry> scenes = {
        {"home", [] { flow()->enterHomeScene(); }},
        {"story", [] { flow()->enterStoryScene(); }},
        {"map", [] { flow()->enterMapScene(); }},
        {"spa", [] { flow()->enterSpaScene(); }},
        {"dress", [] { flow()->enterDressupScene(); }},
        {"photo", [] { flow()->enterPhotoScene(); }},
        {"mix", [] { flow()->enterMixScene(); }},
        {"nail", [] { flow()->enterNailPresetScene(); }},
        {"makeup", [] { flow()->enterMakeUpScene(); }},
    };
    return scenes;
}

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
