#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary shares this entry point so the engine starts the same way for all of
// them: Mesa's software rasteriser (pixel results do not depend on the machine's GPU), SDL's
// silent audio. A value already in the environment wins.
int main(int argc, char** argv)
{
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
