// The one JVM of this test binary. Before the host's activity starts, the environment lets
// BeforeInitTest.cpp probe the bridges (the only moment no nativeInit has run), then starts
// the activity so every other test finds the services initialised.

#include "HostTestSupport.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/HostNatives.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hosttest {
// Defined in BeforeInitTest.cpp.
void probeBeforeNativeInit();
} // namespace hosttest

namespace {

class HostTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        host::HostOptions options;
        options.registerNatives = &HostNatives::registerAll;
        options.startActivity = false;
        options.checkJni = true;
        options.settings["storage.root"] = hosttest::storageRoot();
        options.settings["assets.root"] = hosttest::assetsRoot();
        options.settings["moregames.folder"] = hosttest::moreGamesFolder();
        std::filesystem::remove_all(hosttest::storageRoot());
        std::filesystem::remove_all(hosttest::moreGamesFolder());
        ASSERT_TRUE(host::start(options)) << "the host JVM did not start";
        hosttest::probeBeforeNativeInit();
        ASSERT_TRUE(host::startActivity());
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new HostTestEnvironment);

} // namespace
