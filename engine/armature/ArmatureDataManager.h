#pragma once
// The loaded armature files, keyed by path and reference counted: adding a file again only
// counts it, removing it as often as it was added drops it. Armatures hold their file by
// reference, so dropping a file under a live armature is safe. Several files may define the
// same armature name; creating by name takes the most recently added file that defines it.

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ArmatureFile;
struct ArmatureData;
struct AnimationData;

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Loads the file (and the sprite sheets it names) the first time; false with one log
    // line when it is missing or malformed.
    bool addArmatureFileInfo(const std::string& path);
    // A no-op for a file that is not loaded.
    void removeArmatureFileInfo(const std::string& path);
    bool isFileLoaded(const std::string& path) const;
    // Drops every file (tests, director reset).
    void removeAll();

    // The newest loaded file defining that armature, or null.
    ArmatureFile* getFileForArmature(const std::string& armatureName) const;
    const ArmatureData* getArmatureData(const std::string& armatureName) const;
    // The file's animation of that name, or any loaded one when file is null.
    const AnimationData* getAnimationData(const std::string& name, const ArmatureFile* file = nullptr) const;

private:
    ArmatureDataManager() = default;
    std::string keyFor(const std::string& path) const;
    void retainSheet(const std::string& plist);
    void releaseSheet(const std::string& plist);

    struct Entry {
        RefPtr<ArmatureFile> file;
        int count = 0;
        unsigned long serial = 0;
    };
    std::unordered_map<std::string, Entry> _files;
    std::unordered_map<std::string, int> _sheets;
    unsigned long _serial = 0;
};

} // namespace engine
