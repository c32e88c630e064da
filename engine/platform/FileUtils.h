#pragma once
// Files: the game's assets are found through a resource root and an ordered list of search
// paths (a relative name is tried under each search path in order, then under the root);
// the writable folder holds what the game saves. Safe to call from loader threads.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder relative search paths hang from, and the last place a name is tried.
    void setDefaultResourceRootPath(const std::string& dir);
    std::string getDefaultResourceRootPath() const;

    // Each entry is absolute or relative to the resource root. Entries are kept in order;
    // an entry already present is not added twice.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The search paths as full paths ending in '/', in lookup order (the root not included).
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing file or folder, or "" when none is found. An absolute name
    // is returned as it is when it exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whole-file reads through the search paths; "" / empty (and a log line) when missing.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Reads the whole file at a full path, only when it is a regular file: a folder, a named
    // pipe or a device is refused at once (never blocks, never throws). False with `problem`
    // (a short reason, no path) otherwise; `missing` (when given) tells a file not there at all.
    static bool readRegularFile(const std::string& fullPath, std::string& out,
                                std::string& problem, bool* missing = nullptr);
    static bool isRegularFile(const std::string& fullPath);

    // Writes to the given full path (folders are not created). False and a log line on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    // The per-user folder for saved files, ending in '/': $XDG_DATA_HOME/<app>/ or
    // $HOME/.local/share/<app>/ (created on first use). Tests point it elsewhere.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Creates a folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes a file; false when it was not there or could not be removed.
    bool removeFile(const std::string& path) const;
    // The entries of a folder (found through the search paths) as full paths, folders ending
    // in '/', sorted by name; empty when the folder is missing.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // Forgets the remembered full paths (after files were added or removed under the roots).
    void purgeCachedEntries();

    // Restores the start-up state: root = current folder, no search paths, default writable path.
    void reset();

    // The folder name under the per-user data folder.
    static constexpr const char* kAppFolderName = "makeover-game";

private:
    FileUtils();
    std::string resolveSearchPath(const std::string& path) const;
    std::string lookUp(const std::string& filename) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths; // as given (absolute or root-relative), ending in '/'
    std::string _writablePath;             // "" = per-user default
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

} // namespace engine
