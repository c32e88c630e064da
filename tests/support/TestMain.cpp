#include <gtest/gtest.h>

// Every test binary shares this entry point so the harness can set the engine up the same
// way for all of them (see support/TestEnvironment.h when present).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
