#pragma once
// What a tool's logic needs to know of its row in the tool table, and the model it works on.
// A plain record copied by value: every tool keeps its own copy.

#include <string>

namespace engine {
class Node;
}

class ToolBean {
public:
    // The model the tool works on (not owned).
    engine::Node* target = nullptr;
    std::string boneName;
    std::string brushPath;
    std::string targetPath;
    std::string particle;
    std::string soundLoop;
    std::string soundClick;
};
