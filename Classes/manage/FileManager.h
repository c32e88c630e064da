#pragma once
// The player's own pictures in the writable folder: each kind of picture keeps a ring of five
// numbered files (1.png .. 5.png) with a scaled icon of each in its "icon" folder; the ring
// positions and the picture counts are stored settings.

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

class FileManager {
public:
    static constexpr int kRingSize = 5;
    // The earring pictures keep their own ring.
    static constexpr const char* kEarringKind = "earingDIY";

    static FileManager* getInstance();

    void setInex(int index);
    int getIndex() const;
    void setEarDiyInex(int index);
    int getEarDiyIndex() const;
    void setAddDiyNums(long count);
    long getAddDiyNums() const;
    void setEarDiyNums(long count);
    long getEarDiyNums() const;

    // Writes the picture as the next free number of its kind (or, when all five exist, over the
    // next one of the ring) with its icon; returns the number written, 0 when nothing was.
    int saveFile(engine::RenderTexture* picture, const std::string& kind, float iconScale,
                 const engine::Vec2& iconOffset);
    // How many of 1.png .. 5.png the folder (ending with "/") holds.
    int checkFileCount(const std::string& folder) const;
    // The pictures of a kind in number order, and beside each the path of its icon.
    void loadFile(std::vector<std::string>& pictures, std::vector<std::string>& icons, std::string kind);
    // Full paths of the .png and .jpg files of a folder, in number order (then by name).
    void getFilesPathByDir(const std::string& dir, std::vector<std::string>& out);
    // Only names the file (nothing is removed).
    void deleteFile(const std::string& kind, int n);

    float getIconScale() const { return _iconScale; }

private:
    FileManager();

    float _iconScale = 0.f;
    long _diyNums = 0;
    int _ringIndex = 0;
    int _storedIndex = 0;
    long _earDiyNums = 0;
    int _earRingIndex = 0;
};
