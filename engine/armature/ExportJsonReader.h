#pragma once
// Reads the JSON layout armature editors export (.ExportJson) into an ArmatureFile.
// A missing or malformed file logs one line naming it and gives null; a single bad entry
// (wrong type, missing name) is skipped with one line and the rest is kept.

#include <string>

namespace engine {

class ArmatureFile;

class ExportJsonReader {
public:
    // Null when the file is missing or is not a JSON object. Autoreleased.
    static ArmatureFile* readFile(const std::string& path);
    // The same for text already in memory; `path` names the file in logs and is the folder
    // the sprite sheets are resolved against.
    static ArmatureFile* readText(const std::string& text, const std::string& path);
};

} // namespace engine
