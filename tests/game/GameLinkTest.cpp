// The game library is linked whole: a unit that only registers itself is in every program.
#include "util/SelfRegisteringUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(GameLink, AUnitNothingReferencesStillRegistersItself)
{
    // Nothing in the program calls into LinkWitness.cpp; a linker that drops unreferenced
    // archive members would leave it out.
    EXPECT_TRUE(SelfRegisteringUnits::contains("LinkWitness"));
    // Registering twice keeps one entry.
    SelfRegisteringUnits::add("LinkWitness");
    int seen = 0;
    for (const auto& name : SelfRegisteringUnits::names()) seen += name == "LinkWitness";
    EXPECT_EQ(seen, 1);
}

} // namespace
