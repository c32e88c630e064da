#pragma once
// The user data of every logic event ("logic_begin", "logic_move", "logic_done",
// "logic_click"): made on the stack for one dispatch, so a listener reads it during the
// dispatch only.

#include <string>

class Tool;

struct LogicData {
    Tool* tool = nullptr;
    // The bean's boneName, or the rectangle's bone for the rectangle logics.
    std::string name;
};
