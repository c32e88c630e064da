#pragma once
// Reads the list cells of the tool tables: items between braces separated by commas ({a,b,c}).

#include <string>
#include <vector>

class StringHelper {
public:
    // Appends the pieces between separators, empty ones included; an empty separator gives the
    // whole text as one piece.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
    // False for an empty cell, missing or misordered braces, an empty body or a nested brace.
    static bool splitWithForm(const std::string& cell, std::vector<std::string>& out);
};
