// The runner's app title option: a readable default, and the title given on the command line.
#include "RunnerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, as argv[0] of a real command line, so the tests list options
// alone. {"--app-title"} becomes two arguments, with no value left for the option.
bool parseArgs(std::vector<const char*> args, RunnerOptions& options, std::string& error)
{
    args.insert(args.begin(), "game");
    return parseRunnerOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(RunnerAppTitleTest, DefaultTitleIsReadableAndTheOptionSetsIt)
{
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parseArgs({}, options, error)) << error;
    EXPECT_EQ(options.appTitle, "Makeover Romance");

    // The same options object is parsed into again, so the given title must replace the default
    // already stored there.
    ASSERT_TRUE(parseArgs({"--app-title", "Date Night"}, options, error)) << error;
    EXPECT_EQ(options.appTitle, "Date Night");

    RunnerOptions missing;
    EXPECT_FALSE(parseArgs({"--app-title"}, missing, error));
    EXPECT_EQ(error, "--app-title needs a value");
    EXPECT_NE(std::string(runnerUsage()).find("--app-title TITLE"), std::string::npos);
}

} // namespace
