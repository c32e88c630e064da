#pragma once
// The names of the game's units that registered themselves from a static initialiser. The
// game library is linked whole, so such a unit is in the program even when nothing calls into
// it; this list is how a test sees that. Registration is safe during static initialisation
// (the list is made on first use).

#include <string>
#include <vector>

class SelfRegisteringUnits {
public:
    // Adds the name (once) and returns true, so a unit can write
    // `const bool registered = SelfRegisteringUnits::add("Name");`.
    static bool add(const std::string& name);
    static bool contains(const std::string& name);
    static const std::vector<std::string>& names();
};
