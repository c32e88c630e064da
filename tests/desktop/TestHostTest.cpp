// The harness's link to the stand-in host: started on request, pointed at each test's folders.

#include "support/TestApp.h"
#include "support/TestHost.h"

#include "engine/platform/FileUtils.h"

#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"

namespace {

class HostFixture : public AppFixture {
protected:
    bool withHost() const override { return true; }
};

TEST_F(HostFixture, TheHostServesThisTestsFolders)
{
    ASSERT_TRUE(host::isStarted());
    EXPECT_EQ(host::setting("storage.root"), tempDir() + "storage");
    EXPECT_EQ(host::setting("moregames.folder"), tempDir() + "moregames");
    EXPECT_EQ(host::setting("assets.root"),
              engine::FileUtils::getInstance()->getDefaultResourceRootPath());
}

TEST_F(HostFixture, ALaterTestGetsItsOwnFoldersAndNoEarlierRecords)
{
    EXPECT_EQ(host::setting("storage.root"), tempDir() + "storage");
    EXPECT_TRUE(host::records().empty());
    stepFrames(2); // pumping an idle host is harmless
}

} // namespace
