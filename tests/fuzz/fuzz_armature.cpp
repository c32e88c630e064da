// Feeds arbitrary bytes to the .ExportJson reader, then builds every armature the file defines
// and plays each of its movements for a few frames: none may crash or hang.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ExportJsonReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        std::string dir = "/tmp/fuzz_armature_" + std::to_string(getpid()) + "/";
        engine::FileUtils::getInstance()->createDirectory(dir);
        return dir;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::ArmatureFile> parsed(engine::ExportJsonReader::readText(text, folder + "in.ExportJson"));
    if (!parsed) {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        return 0;
    }
    std::string path = folder + "in.ExportJson";
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    if (manager->addArmatureFileInfo(path)) {
        for (const engine::ArmatureData& data : parsed->armatures) {
            engine::Armature* armature = engine::Armature::create(data.name);
            if (!armature) continue;
            engine::ArmatureAnimation* animation = armature->getAnimation();
            for (size_t i = 0; i < animation->getMovementCount() && i < 8; ++i) {
                animation->playWithIndex(static_cast<int>(i));
                for (int frame = 0; frame < 4; ++frame) armature->update(0.25f);
            }
        }
        manager->removeArmatureFileInfo(path);
    }
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
