/*
 * Keeps the unit names in one function-local list in the order they were first added; add()
 * searches it before appending, so a repeated name changes nothing.
 */
#include "util/SelfRegisteringUnits.h"

#include <algorithm>

namespace {
std::vector<std::string>& list()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

bool SelfRegisteringUnits::add(const std::string& name)
{
    if (!contains(name)) list().push_back(name);
    return true;
}

bool SelfRegisteringUnits::contains(const std::string& name)
{
    const auto& names = list();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& SelfRegisteringUnits::names() { return list(); }
