#pragma once
// The pictures a screen builds with, named once per screen in "preload/<Screen>.txt" (one
// path a line under the resource root; blank lines and lines starting with '#' are skipped).
// The loading cover loads them while it plays, so the screen's build finds them in the cache.

#include <string>
#include <vector>

class PreloadList {
public:
    // The list of the screen (its class name, "MapScene"); empty, with one log line, when the
    // list file is missing or names nothing.
    static std::vector<std::string> forScreen(const std::string& screen);
    // The paths of a list file's text, in order, each once.
    static std::vector<std::string> parse(const std::string& text);
};
