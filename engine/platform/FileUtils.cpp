/*
 * Turns asset names into full paths and does the whole-file reads, writes and folder work around
 * them. A relative name goes through fullPathForFilename, which asks the cache and then lookUp;
 * the read, exist and list calls build on that result, while the write, remove and create calls
 * take their path as given. One mutex guards the root, the search paths, the writable path and the
 * cache. It is not recursive, so the private helpers leave locking to their callers. Changes to
 * the root or the search paths clear the cache, because remembered paths depend on both.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
const char* kTag = "FileUtils";

// An empty string stays empty: adding '/' would turn it into the absolute path of the file system
// root. As a search path, an empty entry therefore means the resource root itself.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string currentFolder()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer))) {
        return withSlash(buffer);
    }
    return "./";
}

// Follows symbolic links, so a link counts as whatever it points to. st is filled in when the
// result is true and must not be read otherwise.
bool statPath(const std::string& path, struct stat& st)
{
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool writeWholeFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        LOGE(kTag, "FileUtils: cannot write '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Empty data skips fwrite, since an empty vector may hand over a null pointer. The file is
    // still created or truncated by the "wb" open.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose stands first in the condition so that it runs even after a short write. It also
    // flushes stdio's buffer, so a full disk may show up here and not in fwrite.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        LOGE(kTag, "FileUtils: writing '%s' failed: %s", path.c_str(), std::strerror(errno));
    }
    return ok;
}
} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = currentFolder();
    _searchPaths.clear();
    _writablePath.clear();
    _fullPathCache.clear();
}

void FileUtils::setDefaultResourceRootPath(const std::string& dir)
{
    // Worked out before the lock is taken. With the current folder /game, "assets" becomes
    // "/game/assets/", "/data" becomes "/data/" and an empty dir gives "/game/".
    std::string root = dir.empty() ? currentFolder()
                       : isAbsolutePath(dir) ? withSlash(dir)
                                             : currentFolder() + withSlash(dir);
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = root;
    _fullPathCache.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& path : paths) {
        // The slash is added before the comparison, so "res" and "res/" count as the same entry
        // and the first one keeps its place.
        std::string entry = withSlash(path);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) == _searchPaths.end()) {
            _searchPaths.push_back(entry);
        }
    }
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = withSlash(path);
    std::lock_guard<std::mutex> lock(_mutex);
    // An entry already in the list keeps its position, even when front is set. The order is then
    // unchanged, so the cache stays valid.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) != _searchPaths.end()) {
        return;
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), entry);
    } else {
        _searchPaths.push_back(entry);
    }
    _fullPathCache.clear();
}

// Reads _resourceRoot without locking, so the caller must hold _mutex. Entries are stored
// unresolved and joined here at each use, which lets relative ones follow a later change of root:
// "res/" under "/game/" gives "/game/res/".
std::string FileUtils::resolveSearchPath(const std::string& path) const
{
    return isAbsolutePath(path) ? path : _resourceRoot + path;
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> result;
    result.reserve(_searchPaths.size());
    for (const auto& path : _searchPaths) {
        result.push_back(resolveSearchPath(path));
    }
    return result;
}

// Returns the first candidate that exists, whether file or folder, so earlier search paths
// override later ones and the root comes last. The caller must hold _mutex; taking it here again
// would deadlock.
std::string FileUtils::lookUp(const std::string& filename) const
{
    struct stat st;
    for (const auto& path : _searchPaths) {
        std::string candidate = resolveSearchPath(path) + filename;
        if (statPath(candidate, st)) {
            return candidate;
        }
    }
    std::string candidate = _resourceRoot + filename;
    return statPath(candidate, st) ? candidate : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return "";
    }
    // Absolute names do not depend on the root or the search paths, so they bypass both the lock
    // and the cache and are checked on disk at each call.
    if (isAbsolutePath(filename)) {
        struct stat st;
        return statPath(filename, st) ? filename : std::string();
    }
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(filename);
    // A cached hit is returned without looking at the disk again. After a file is removed or one
    // is added that should override it, the old answer stays until purgeCachedEntries or a change
    // of paths.
    if (cached != _fullPathCache.end()) {
        return cached->second;
    }
    std::string found = lookUp(filename);
    // Only hits are remembered, so a file written later is still found.
    if (!found.empty()) {
        _fullPathCache.emplace(filename, found);
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    std::string path = fullPathForFilename(filename);
    struct stat st;
    // The second stat is needed because the lookup also accepts folders and may answer from the
    // cache. The first match decides: a folder of this name in an earlier search path hides a file
    // in a later one.
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    std::string path = fullPathForFilename(dirPath);
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string path = fullPathForFilename(filename);
    std::string data;
    // Both failures return an empty string, the same as an empty file does, so the log line is
    // what tells them apart.
    if (path.empty()) {
        LOGE(kTag, "FileUtils: file '%s' not found", filename.c_str());
    } else if (std::string problem; !readRegularFile(path, data, problem)) {
        LOGE(kTag, "FileUtils: cannot read '%s': %s", path.c_str(), problem.c_str());
        data.clear();
    }
    return data;
}

bool FileUtils::readRegularFile(const std::string& fullPath, std::string& out,
                                std::string& problem, bool* missing)
{
    out.clear();
    if (missing) *missing = false;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT counts as missing; a file that exists but may not be opened reports false
        // here, with the reason in problem.
        if (missing) *missing = errno == ENOENT;
        problem = std::strerror(errno);
        return false;
    }
    struct stat st;
    // The open descriptor is examined, not the path, so the type check and the reads concern the
    // same file even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return false;
    }
    // The size is just a hint for the allocation. The loop below reads until end of file, so a
    // file that grows or reports size 0 is still read in full.
    out.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n > 0) {
            out.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            // A read of 0 bytes is the end of the file. A read interrupted by a signal (EINTR)
            // matches no branch and is simply tried again.
            break;
        } else if (errno != EINTR) {
            // The reason is taken before close, which may overwrite errno. Bytes read so far are
            // dropped so that a failure never hands out part of a file.
            problem = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool FileUtils::isRegularFile(const std::string& fullPath)
{
    struct stat st;
    return statPath(fullPath, st) && S_ISREG(st.st_mode);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string text = getStringFromFile(filename);
    return std::vector<unsigned char>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const
{
    return writeWholeFile(fullPath, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const
{
    return writeWholeFile(fullPath, data.data(), data.size());
}

std::string FileUtils::getWritablePath() const
{
    std::string path;
    {
        // The lock covers just the copy; the environment and disk work below runs without it. The
        // default path is not stored, so it is worked out afresh while _writablePath is empty.
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored, as it would depend on the current folder. With
        // HOME=/home/u and no XDG_DATA_HOME the result is /home/u/.local/share/makeover-game/; the
        // user database and then /tmp/ stand in when HOME is unusable.
        if (xdg && xdg[0] == '/') {
            path = withSlash(xdg);
        } else {
            if (!home || home[0] != '/') {
                const passwd* pw = getpwuid(getuid());
                home = pw ? pw->pw_dir : nullptr;
            }
            path = home ? withSlash(home) + ".local/share/" : std::string("/tmp/");
        }
        path += std::string(kAppFolderName) + "/";
    }
    struct stat st;
    if (!statPath(path, st)) {
        createDirectory(path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(dir);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) {
        return false;
    }
    std::string full = isAbsolutePath(path) ? path : currentFolder() + path;
    struct stat st;
    // Walks the path one '/' at a time and creates each missing prefix, parents first. Starting at
    // 1 skips the leading '/': "/a/b" is handled as "/a" and then "/a/b", the end of the string
    // closing the last part.
    for (size_t pos = 1; pos <= full.size(); ++pos) {
        if (pos != full.size() && full[pos] != '/') {
            continue;
        }
        std::string part = full.substr(0, pos);
        if (statPath(part, st)) {
            if (!S_ISDIR(st.st_mode)) {
                LOGE(kTag, "FileUtils: cannot create folder '%s': '%s' is a file", path.c_str(),
                     part.c_str());
                return false;
            }
            continue;
        }
        // EEXIST is accepted because another thread or process may create the same folder between
        // the check above and this call.
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            LOGE(kTag, "FileUtils: cannot create folder '%s': %s", part.c_str(),
                 std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const
{
    std::vector<std::string> result;
    std::string dir = fullPathForFilename(dirPath);
    if (dir.empty()) {
        return result;
    }
    dir = withSlash(dir);
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) {
        return result;
    }
    while (const dirent* entry = ::readdir(handle)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::string full = dir + name;
        struct stat st;
        // An entry that cannot be examined, such as a link to nothing, is still listed, without a
        // slash.
        if (statPath(full, st) && S_ISDIR(st.st_mode)) {
            full += '/';
        }
        result.push_back(full);
    }
    ::closedir(handle);
    // readdir gives no useful order, so sorting keeps results repeatable. The added slash takes
    // part: "a.txt" comes before the folder "a/" because '.' sorts before '/'.
    std::sort(result.begin(), result.end());
    return result;
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

} // namespace engine
