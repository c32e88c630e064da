/*
 * Saves the player's pictures in numbered slots and lists them again. A save picks a slot, writes
 * the picture, stores the slot as the ring position, then redraws the picture's sprite at a
 * smaller scale for the icon. Loading lists the folder and derives each icon path from the
 * picture's name. Earrings have their own position setting; all other kinds share one, although
 * each kind has its own folder.
 */
#include "manage/FileManager.h"

#include "util/FileUtility.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>

using namespace engine;

namespace {
constexpr const char* kTag = "FileManager";
constexpr const char* kDiyIndex = "diyindex";
constexpr const char* kEarDiyIndex = "eardiyindex";
constexpr const char* kDiyNums = "DiyNums";
constexpr const char* kEarDiyNums = "EarDiyNums";

std::string numberedName(int n)
{
    // Sixteen characters fit the longest int: "-2147483648.png" is 15 plus the closing zero.
    char name[16];
    std::snprintf(name, sizeof(name), "%d.png", n);
    return name;
}

std::string writableRoot()
{
    std::string root = FileUtils::getInstance()->getWritablePath();
    // Paths are joined with their own "/" later, so one at the end is dropped: "/files/" becomes
    // "/files".
    if (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

bool hasPictureSuffix(const std::string& name)
{
    auto ends = [&name](const char* s) {
        const std::string suffix = s;
        // The name must be longer than the suffix, so a file called just ".png" does not count.
        // Case matters: "1.PNG" is passed over.
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return ends(".png") || ends(".jpg");
}

// Numbered pictures first, by number; other names after them, by name.
bool pictureOrder(const std::string& a, const std::string& b)
{
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole string is taken as
    // the name.
    const std::string na = a.substr(a.rfind('/') + 1), nb = b.substr(b.rfind('/') + 1);
    char* endA = nullptr;
    char* endB = nullptr;
    const long ia = std::strtol(na.c_str(), &endA, 10), ib = std::strtol(nb.c_str(), &endB, 10);
    // strtol leaves the end pointer at the start when it reads no digits. So "2.png" sorts before
    // "10.png", which plain text order would reverse, and "a.png" follows both.
    const bool numA = endA != na.c_str(), numB = endB != nb.c_str();
    if (numA != numB) return numA;
    if (numA && ia != ib) return ia < ib;
    // Also settles equal numbers: "1.jpg" comes before "1.png".
    return na < nb;
}
} // namespace

FileManager* FileManager::getInstance()
{
    static FileManager* instance = new FileManager();
    return instance;
}

FileManager::FileManager()
{
    // Both positions are 0 when nothing is stored yet, which saveFile() takes as "start at 1".
    _ringIndex = getIndex();
    _storedIndex = _ringIndex;
    _earRingIndex = getEarDiyIndex();
}

void FileManager::setInex(int index)
{
    UserDefault::getInstance()->setIntegerForKey(kDiyIndex, index);
    _storedIndex = index;
}

int FileManager::getIndex() const
{
    return UserDefault::getInstance()->getIntegerForKey(kDiyIndex, 0);
}

void FileManager::setEarDiyInex(int index)
{
    UserDefault::getInstance()->setIntegerForKey(kEarDiyIndex, index);
}

int FileManager::getEarDiyIndex() const
{
    return UserDefault::getInstance()->getIntegerForKey(kEarDiyIndex, 0);
}

void FileManager::setAddDiyNums(long count)
{
    _diyNums = count;
    // Stored as a float, which holds whole numbers exactly up to 16777216.
    UserDefault::getInstance()->setFloatForKey(kDiyNums, static_cast<float>(count));
}

long FileManager::getAddDiyNums() const
{
    return static_cast<long>(UserDefault::getInstance()->getFloatForKey(kDiyNums, 0.f));
}

void FileManager::setEarDiyNums(long count)
{
    _earDiyNums = count;
    UserDefault::getInstance()->setFloatForKey(kEarDiyNums, static_cast<float>(count));
}

long FileManager::getEarDiyNums() const
{
    return static_cast<long>(UserDefault::getInstance()->getFloatForKey(kEarDiyNums, 0.f));
}

int FileManager::checkFileCount(const std::string& folder) const
{
    int count = 0;
    // Gaps are allowed: with 1.png and 3.png present the result is 2, so it is not the number of
    // the last picture.
    for (int n = 1; n <= kRingSize; ++n) count += FileUtility::isFileExist(folder + numberedName(n)) ? 1 : 0;
    return count;
}

int FileManager::saveFile(RenderTexture* picture, const std::string& kind, float iconScale, const Vec2& iconOffset)
{
    if (!picture || !picture->getSprite()) {
        LOGE(kTag, "FileManager: no picture to save for %s", kind.c_str());
        return 0;
    }
    _iconScale = iconScale;
    // Runs the drawing still queued, so that the picture is complete before it is written.
    Director::getInstance()->getRenderer()->render();

    const std::string root = writableRoot();
    const std::string folder = FileUtility::getFilePath(root, kind);
    const std::string iconFolder = folder + "/icon";
    // From the outside in, because each folder lies inside the one before.
    FileUtility::createDirectory(root.c_str());
    FileUtility::createDirectory(folder.c_str());
    FileUtility::createDirectory(iconFolder.c_str());

    // The first free number, so an existing picture is never overwritten while one is free.
    int n = 0;
    // Stops at the first gap: with 1, 2 and 4 on disk, n becomes 3.
    for (int i = 1; i <= kRingSize && n == 0; ++i) {
        if (!FileUtility::isFileExist(folder + "/" + numberedName(i))) n = i;
    }
    const bool earring = kind == kEarringKind;
    if (n == 0) {
        // All five exist: the ring goes on from its stored position.
        const int position = earring ? getEarDiyIndex() : getIndex();
        // Wraps round: position 2 gives 3, 5 gives 1, and an unset 0 gives 1.
        n = position >= kRingSize || position < 1 ? 1 : position + 1;
    }

    const std::string picturePath = folder + "/" + numberedName(n);
    // The position is stored only after this write succeeds, so a failed save does not skip a
    // slot.
    if (!picture->saveToFile(picturePath, false)) {
        LOGE(kTag, "FileManager: could not write %s; the ring stays where it was", picturePath.c_str());
        return 0;
    }

    if (earring) {
        setEarDiyInex(n);
        _earRingIndex = getEarDiyIndex();
    } else {
        setInex(n);
        _ringIndex = getIndex();
    }

    Sprite* sprite = picture->getSprite();
    // The icon is drawn with the picture's own sprite, so its anchor and position are kept here
    // and put back afterwards. The scale is not kept: it is set to 1.
    const Vec2 anchor = sprite->getAnchorPoint(), position = sprite->getPosition();
    const Size size = sprite->getContentSize();
    // The casts cut off fractions: a width of 333 at scale 0.25 gives 83, not 83.25.
    RenderTexture* icon = RenderTexture::create(static_cast<int>(size.width * iconScale),
                                                static_cast<int>(size.height * iconScale),
                                                Texture2D::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8);
    if (!icon) {
        LOGE(kTag, "FileManager: no icon for %s (scale %.2f)", picturePath.c_str(), iconScale);
        // The picture is already on disk and the ring has moved, so a missing icon still counts as
        // a save.
        return n;
    }
    // With the anchor in the lower left corner, iconOffset places that corner in the icon, and the
    // scale shrinks the picture towards it.
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(iconOffset);
    sprite->setScale(iconScale);
    icon->beginWithClear(0.f, 0.f, 0.f, 0.f);
    sprite->visit();
    icon->end();
    sprite->setScale(1.f);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    // visit() only queues the drawing; without this the icon would be saved before anything was
    // drawn into it.
    Director::getInstance()->getRenderer()->render();
    const std::string iconPath = iconFolder + "/" + numberedName(n);
    if (!icon->saveToFile(iconPath, false)) LOGE(kTag, "FileManager: could not write %s", iconPath.c_str());
    return n;
}

void FileManager::loadFile(std::vector<std::string>& pictures, std::vector<std::string>& icons, std::string kind)
{
    const std::string folder = FileUtility::getFilePath(writableRoot(), kind);
    std::vector<std::string> found;
    getFilesPathByDir(folder, found);
    // Each icon is named after its picture, so the two lists always pair up.
    for (const std::string& path : found) {
        // The icon path is built from the name without looking on disk, so it can name an icon
        // that was never written. Both lists are added to, not cleared.
        const std::string name = path.substr(path.rfind('/') + 1);
        pictures.push_back(path);
        icons.push_back(folder + "/icon/" + name);
    }
}

void FileManager::getFilesPathByDir(const std::string& dir, std::vector<std::string>& out)
{
    if (!FileUtility::isDir(dir.c_str())) return;
    DIR* d = opendir(dir.c_str());
    if (!d) {
        LOGE(kTag, "invalid path");
        return;
    }
    std::vector<std::string> found;
    while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = FileUtility::getFilePath(dir, name);
        // The file test keeps out folders, among them "icon", so icons are not listed as pictures.
        if (FileUtility::isFile(path.c_str()) && hasPictureSuffix(name)) found.push_back(path);
    }
    closedir(d);
    // readdir() promises no order. Sorting happens in a separate list, so entries already in `out`
    // keep their places.
    std::sort(found.begin(), found.end(), pictureOrder);
    out.insert(out.end(), found.begin(), found.end());
}

void FileManager::deleteFile(const std::string& kind, int n)
{
    const std::string path = FileUtility::getFilePath(FileUtility::getFilePath(FileUtility::getStoragePath(), kind),
                                                      numberedName(n));
    LOGD(kTag, "==== %s ====", path.c_str());
}
