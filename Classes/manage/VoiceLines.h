#pragma once
// The model's praise voice lines: seven lists of sound paths.

#include <string>
#include <vector>

class VoiceLines {
public:
    static constexpr int kListCount = 7;
    // Lists 1 to 7; an empty list for any other number.
    static const std::vector<std::string>& modelList(int number);
};
