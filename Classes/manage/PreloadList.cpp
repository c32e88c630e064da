/*
 * Reads a screen's text list from the resources and reduces it to unique picture paths.
 * forScreen() finds the file and hands its text to parse(); a missing file and a list without
 * entries both give an empty vector, so a caller needs no error path.
 */
#include "manage/PreloadList.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <sstream>

using namespace engine;

namespace {
const char* kTag = "PreloadList";

std::string trimmed(const std::string& line)
{
    const char* space = " \t\r\n";
    const size_t first = line.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    // The end search cannot fail here, since a non-blank character was found: "  a.png\r" gives
    // first 2, last 6, length 5.
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}
} // namespace

std::vector<std::string> PreloadList::parse(const std::string& text)
{
    std::vector<std::string> paths;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string path = trimmed(line);
        // Tested after trimming, so an indented '#' also marks a comment.
        if (path.empty() || path[0] == '#') continue;
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::string> PreloadList::forScreen(const std::string& screen)
{
    const std::string file = "preload/" + screen + ".txt";
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        LOGW(kTag, "PreloadList: no list %s; the screen loads its pictures as it builds", file.c_str());
        return {};
    }
    std::vector<std::string> paths = parse(files->getStringFromFile(file));
    if (paths.empty()) LOGW(kTag, "PreloadList: %s names no picture", file.c_str());
    return paths;
}
