#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Objects a test handed to the autorelease pool die with that test, not in a later one (or,
// for the last test, at exit, where the leak checker would count them).
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
};

} // namespace

// Every test binary shares this entry point so the engine starts the same way for all of
// them: Mesa's software rasteriser (pixel results do not depend on the machine's GPU), SDL's
// silent audio. A value already in the environment wins.
int main(int argc, char** argv)
{
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
