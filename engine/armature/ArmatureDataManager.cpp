// The per-path registry of loaded armature files and the sprite sheets they share.
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ExportJsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
// Keeps one entry per resolved path, holding the parsed file, the number of adds and a load
// serial. Two counts work on different levels: an entry counts the adds of its file, while _sheets
// counts the loaded files that name a sheet. Sheets are therefore retained when an entry is
// created and released when it goes, not on repeated adds. Look-ups by armature name walk the
// entries and let the serial decide between files.
constexpr const char* kTag = "armature";
ArmatureDataManager* s_instance = nullptr;
} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_instance) s_instance = new ArmatureDataManager();
    return s_instance;
}

void ArmatureDataManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

std::string ArmatureDataManager::keyFor(const std::string& path) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // An unresolved path serves as its own key, so queries and removals for a file that can't be
    // found still have something to look up.
    return full.empty() ? path : full;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path)
{
    std::string key = keyFor(path);
    auto it = _files.find(key);
    if (it != _files.end()) {
        ++it->second.count;
        // Someone may have emptied the sprite frame cache since (a director reset).
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        for (const std::string& sheet : it->second.file->spriteSheets) {
            if (!frames->isSpriteFramesWithFileLoaded(sheet)) frames->addSpriteFramesWithFile(sheet);
        }
        return true;
    }
    ArmatureFile* file = ExportJsonReader::readFile(path);
    // Nothing has been registered yet, so a failed read leaves both maps as they were.
    if (!file) return false;
    for (const std::string& sheet : file->spriteSheets) retainSheet(sheet);
    Entry& entry = _files[key];
    entry.file.reset(file);
    entry.count = 1;
    // Pre-increment makes the first serial 1, above the 0 that getFileForArmature starts from. A
    // repeated add returns earlier and keeps the old serial.
    entry.serial = ++_serial;
    LOGD(kTag, "armature: loaded %s (%zu armatures)", path.c_str(), file->armatures.size());
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path)
{
    auto it = _files.find(keyFor(path));
    if (it == _files.end()) return;
    if (--it->second.count > 0) return;
    // Erasing destroys the entry's reference; this copy keeps the sheet list readable for the loop
    // below.
    RefPtr<ArmatureFile> file = it->second.file;
    _files.erase(it);
    for (const std::string& sheet : file->spriteSheets) releaseSheet(sheet);
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const
{
    return _files.count(keyFor(path)) != 0;
}

void ArmatureDataManager::removeAll()
{
    // The registry is emptied before the sheets are released, and clear() gives the moved-from map
    // a known state.
    auto files = std::move(_files);
    _files.clear();
    for (auto& [key, entry] : files) {
        for (const std::string& sheet : entry.file->spriteSheets) releaseSheet(sheet);
    }
}

// Sheets are counted across files: two files naming the same sheet keep its frames until
// the last of them goes. Sprites already showing a frame keep their texture either way.
void ArmatureDataManager::retainSheet(const std::string& plist)
{
    // The count goes up even when loading fails, so the later releaseSheet still balances.
    if (_sheets[plist]++ > 0) return;
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) {
        LOGW(kTag, "armature: sprite sheet %s could not be loaded", plist.c_str());
    }
}

void ArmatureDataManager::releaseSheet(const std::string& plist)
{
    auto it = _sheets.find(plist);
    // With two files on a sheet, the first release takes the count from 2 to 1 and returns; the
    // second reaches 0 and removes the frames.
    if (it == _sheets.end() || --it->second > 0) return;
    _sheets.erase(it);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

ArmatureFile* ArmatureDataManager::getFileForArmature(const std::string& armatureName) const
{
    ArmatureFile* best = nullptr;
    unsigned long bestSerial = 0;
    for (const auto& [key, entry] : _files) {
        if (entry.serial > bestSerial && entry.file->getArmatureData(armatureName)) {
            best = entry.file.get();
            bestSerial = entry.serial;
        }
    }
    return best;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& armatureName) const
{
    ArmatureFile* file = getFileForArmature(armatureName);
    return file ? file->getArmatureData(armatureName) : nullptr;
}

const AnimationData* ArmatureDataManager::getAnimationData(const std::string& name,
                                                           const ArmatureFile* file) const
{
    // A given file is the sole place searched: no match there gives null, not another file's
    // animation.
    if (file) return file->getAnimationData(name);
    for (const auto& [key, entry] : _files) {
        if (const AnimationData* data = entry.file->getAnimationData(name)) return data;
    }
    return nullptr;
}

} // namespace engine
