/*
 * Wraps basic file operations in calls that report failure by their return value or just do
 * nothing, and passes the storage and asset questions on to QVTInternalLibManager. isDir() and
 * isFile() look at the entry itself and do not follow links, and createDirectory() and removeDir()
 * build on that. Path joining has one implementation, which the buffer version calls before it
 * checks the length.
 */
#include "util/FileUtility.h"

#include "hostbridge/QVTInternalLibManager.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* kTag = "FileUtility";
}

// Makes one level only: a missing parent folder is a failure.
bool FileUtility::createDirectory(const char* path)
{
    if (!path || !*path) return false;
    // The process's file-creation mask stays in force: no world-writable folders.
    if (mkdir(path, 0777) == 0) return true;
    // An existing entry counts as success only when it is a real directory; a file or a link of
    // that name gives false.
    if (errno == EEXIST && isDir(path)) return true;
    LOGW(kTag, "FileUtility: cannot create folder %s: %s", path, std::strerror(errno));
    return false;
}

std::string FileUtility::getFileDirectory(const std::string& path)
{
    // A last "/" at index 0 or 1 ("/b.png", "a/b") gives the path back as it is.
    const size_t slash = path.rfind('/');
    // "/a/b.png" has its last slash at index 2 and gives "/a".
    if (slash == std::string::npos || slash < 2) return path;
    return path.substr(0, slash);
}

bool FileUtility::isFileExist(const std::string& path)
{
    if (path.empty()) return false;
    // The test is whether the file can be opened for reading, so one without read permission
    // counts as absent.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool FileUtility::createFile(const std::string& path)
{
    if (path.empty()) return false;
    // Mode "wb" empties a file that already exists.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string FileUtility::getStoragePath()
{
    return QVTInternalLibManager::getInstance()->getSDCardPath();
}

void FileUtility::removeDir(const std::string& path)
{
    if (isFile(path.c_str())) {
        std::remove(path.c_str());
        return;
    }
    if (!isDir(path.c_str())) return;
    DIR* dir = opendir(path.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Following these two entries would lead the recursion back into this directory or up into
        // its parent.
        if (name == "." || name == "..") continue;
        const std::string child = getFilePath(path, name);
        // A link found inside is not followed: the else branch removes the link and leaves its
        // target alone.
        if (isDir(child.c_str())) {
            removeDir(child);
            // The recursive call only empties the child, and rmdir() needs it empty, so the order
            // matters.
            rmdir(child.c_str());
        } else {
            std::remove(child.c_str());
        }
    }
    closedir(dir);
}

std::string FileUtility::getFilePath(const std::string& dir, const std::string& name)
{
    // "a/" and "b" give "a/b"; an empty dir gives "/b".
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool FileUtility::getFilePath(const char* dir, const char* name, char* out, size_t size)
{
    if (!out || size == 0) return false;
    // Written first, so that a failure leaves an empty string. Null parts are treated as empty
    // ones below.
    out[0] = '\0';
    const std::string path = getFilePath(std::string(dir ? dir : ""), std::string(name ? name : ""));
    // The extra character is the terminator: with size 4, "a/b" fits and "a/bc" does not.
    if (path.size() + 1 > size) {
        LOGE(kTag, "FileUtility: path %s is longer than %zu characters", path.c_str(), size - 1);
        return false;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

bool FileUtility::isDir(const char* path)
{
    struct stat st {};
    return path && lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtility::isFile(const char* path)
{
    struct stat st {};
    return path && lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

int FileUtility::getImgFileCount(const std::string& folder)
{
    return QVTInternalLibManager::getInstance()->listAssetFiles(folder);
}
