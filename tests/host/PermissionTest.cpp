// The host's permission answer reaches the game's callback on the main thread; the
// stand-in grants by default and can deny or answer late.

#include "HostTestSupport.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/RuntimePermissionManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns each answer into text such as "1 granted", so a test can compare codes, results and their
// order in one list.
class Permission : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHost();
        // SetUp runs on the same thread as the test body, so its id stands for the main thread.
        std::thread::id main = std::this_thread::get_id();
        RuntimePermissionManager::getInstance()->onRuntimePermissionResult = [this, main](int code, bool granted) {
            _answers.push_back(std::to_string(code) + (granted ? " granted" : " denied"));
            // Once false it stays false: a single answer on another thread is enough to be
            // noticed, however many come after it.
            _onMainThread = _onMainThread && std::this_thread::get_id() == main;
        };
    }

    void TearDown() override
    {
        // The callback holds this fixture's address, and the manager lives longer than the
        // fixture.
        RuntimePermissionManager::getInstance()->onRuntimePermissionResult = nullptr;
        resetHost();
    }

    // The first argument is the request code, which comes back in the answer: asking with 1 gives
    // "1 granted".
    void ask() { RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000); }

    std::vector<std::string> _answers;
    bool _onMainThread = true;
};

TEST_F(Permission, TheAnswerReachesTheCallbackOnTheNextFrame)
{
    ask();
    // The request itself must not call back; the answer waits for a pumped frame.
    EXPECT_THAT(_answers, IsEmpty());
    LogCapture capture;
    pumpFrames(1);
    EXPECT_THAT(_answers, ElementsAre("1 granted"));
    EXPECT_TRUE(_onMainThread);
    // The last of the three lines appears only when a callback is set; the test without one
    // expects just the first two.
    EXPECT_THAT(capture.messages(),
                ElementsAre("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted",
                            "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,C++11",
                            "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to "
                            "callback"));
    // The callback stays assigned after the answer.
    host::post("permission.answer", "3,false");
    pumpFrames(1);
    EXPECT_THAT(_answers, ElementsAre("1 granted", "3 denied"));
}

TEST_F(Permission, DenyAndLateModes)
{
    host::setSetting("permission.mode", "deny");
    ask();
    pumpFrames(1);
    EXPECT_THAT(_answers, ElementsAre("1 denied"));

    // Drops the denied answer, so the list below can hold only the late one.
    _answers.clear();
    host::setSetting("permission.mode", "late");
    host::setSetting("permission.lateSeconds", "2");
    ask();
    // 110 frames are about 1.83 s, just under the 2 s delay; 20 more make about 2.17 s, just over
    // it.
    pumpFrames(110);
    EXPECT_THAT(_answers, IsEmpty());
    pumpFrames(20);
    EXPECT_THAT(_answers, ElementsAre("1 granted"));
}

TEST_F(Permission, WithoutACallbackTheAnswerIsOnlyLogged)
{
    // Takes away the callback SetUp installed; the empty list at the end shows the old one is no
    // longer reached.
    RuntimePermissionManager::getInstance()->onRuntimePermissionResult = nullptr;
    host::post("permission.answer", "1,true");
    LogCapture capture;
    pumpFrames(1);
    EXPECT_THAT(capture.messages(),
                ElementsAre("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted",
                            "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,C++11"));
    EXPECT_THAT(_answers, IsEmpty());
}

} // namespace
} // namespace hosttest
