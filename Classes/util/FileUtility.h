#pragma once
// File-system helpers over the POSIX calls, and the two file questions put to the host: the
// storage root and how many files an asset folder holds (the item count of every grid).

#include <string>

class FileUtility {
public:
    // True when the directory was made or already existed.
    static bool createDirectory(const char* path);
    // The part before the last "/" when that "/" stands at index 2 or later; otherwise (no
    // "/", or one at index 0 or 1) the path unchanged.
    static std::string getFileDirectory(const std::string& path);
    static bool isFileExist(const std::string& path);
    // Creates (or empties) the file.
    static bool createFile(const std::string& path);
    static std::string getStoragePath();
    // A file is removed; a directory is emptied (recursively) and kept; links are left.
    static void removeDir(const std::string& path);
    // dir + "/" (unless dir ends with one) + name.
    static std::string getFilePath(const std::string& dir, const std::string& name);
    // The same into a caller's buffer of `size` characters; false (and an empty string) when the
    // path does not fit.
    static bool getFilePath(const char* dir, const char* name, char* out, size_t size = 4096);
    static bool isDir(const char* path);
    static bool isFile(const char* path);
    static int getImgFileCount(const std::string& folder);
};
