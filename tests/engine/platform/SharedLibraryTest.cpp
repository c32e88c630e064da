// Libraries opened at their first use: a table of functions filled by name, with harmless
// stand-ins for whatever cannot be found.

#include "engine/base/Log.h"
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Two functions of the C library and one it does not have.
struct CTable {
    decltype(&::strlen) strlenFunction = nullptr;
    int (*missing)(int) = nullptr;
    const char* (*missingText)() = nullptr;
    bool loaded = false;
};

class SharedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log::setSink([this](const LogLine& line) { _lines.push_back(line.message); });
    }
    void TearDown() override { log::setSink(nullptr); }
    std::vector<std::string> _lines;
};

TEST_F(SharedLibraryTest, FunctionsComeByNameAndAMissingOneGetsAStandIn)
{
    CTable table = SharedLibrary::load<CTable>("test", "libc.so.6", [](CTable& t, auto&& resolve) {
        resolve("strlen", t.strlenFunction);
        resolve("no_such_function_here", t.missing);
    });
    ASSERT_NE(table.strlenFunction, nullptr);
    EXPECT_EQ(table.strlenFunction("four"), 4u);
    // One function missing: the table says so, names it once, and the stand-in is harmless.
    EXPECT_FALSE(table.loaded);
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_NE(_lines[0].find("no_such_function_here"), std::string::npos) << _lines[0];
    ASSERT_NE(table.missing, nullptr);
    EXPECT_EQ(table.missing(7), 0);
}

TEST_F(SharedLibraryTest, AMissingLibraryLeavesEveryFunctionAHarmlessStandIn)
{
    CTable table = SharedLibrary::load<CTable>("test", "libno-such-library.so.9",
                                               [](CTable& t, auto&& resolve) {
                                                   resolve("strlen", t.strlenFunction);
                                                   resolve("missing_text", t.missingText);
                                               });
    EXPECT_FALSE(table.loaded);
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_NE(_lines[0].find("libno-such-library.so.9"), std::string::npos) << _lines[0];
    ASSERT_NE(table.strlenFunction, nullptr);
    EXPECT_EQ(table.strlenFunction("ignored"), 0u);
    ASSERT_NE(table.missingText, nullptr);
    EXPECT_STREQ(table.missingText(), "");
}

} // namespace
