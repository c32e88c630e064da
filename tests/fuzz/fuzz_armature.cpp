// Feeds arbitrary bytes to the .ExportJson reader, then builds every armature the file defines
// and plays each of its movements for a few frames: none may crash or hang.
#include "FuzzSupport.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ExportJsonReader.h"
#include "engine/base/Ref.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::scratchFolder() + "in.ExportJson";
    engine::RefPtr<engine::ArmatureFile> parsed(engine::ExportJsonReader::readText(text, path));
    if (!parsed) {
        fuzz::drainPool();
        return 0;
    }
    fuzz::writeInput("in.ExportJson", data, size);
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
    fuzz::drainPool();
    return 0;
}
