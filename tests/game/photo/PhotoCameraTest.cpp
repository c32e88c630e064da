// The date photo's camera as a player uses it: the permission asked of the host, the capture
// shown in the photo panel, one JPEG saved to the album with the host's success alert, a
// refusal that takes and saves nothing, a failed save, and a capture cut short by leaving
// that leaves the camera working on the next visit.
#include "game/photo/PhotoFixture.h"

#include "engine/director/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"

#include "host/jvm/HostControl.h"

using namespace engine;

namespace {

// Plays the photo screen through its buttons and judges the result by what the player and the host
// would see: the panel, the log, the recorded host calls and the JPEGs in the album folder. A
// press asks for permission, a grant leads to a capture, and the panel opens a moment later with a
// save button. The capturing and saving flags are static and outlive the screen, so the tests
// check that success, failure and leaving halfway all clear them. Host settings choose how the
// permission is answered and where photos are stored, and are set before the step they affect.
class PhotoCameraTest : public PhotoFixture {
protected:
    std::string albumFolder() const { return host::setting("storage.root"); }

    // Matches part of the record, so "Save" counts the success alert and the failure alert alike.
    // Each record adds at most 1.
    static int alerts(const std::string& message)
    {
        int count = 0;
        for (const std::string& r : host::recordsStartingWith("SystemFunction.popAlertDialog("))
            count += r.find(message) != std::string::npos;
        return count;
    }

    static int permissionRequests()
    {
        int count = 0;
        for (const std::string& r : host::records()) count += r.find("requestRuntimePermissions") != std::string::npos;
        return count;
    }

    // Null when the box is absent, when it holds no picture yet, or when the child of that name is
    // not a sprite.
    Sprite* shownPhoto(PhotoScene* photo) const
    {
        Node* box = ui::Helper::seekNodeByName(photo->getPhotoPanel(), "photo_box");
        return box ? dynamic_cast<Sprite*>(box->getChildByName("renderSprite")) : nullptr;
    }
};

TEST_F(PhotoCameraTest, GrantedTheCameraCapturesIntoThePanelAndTheSaveWritesOneJpegAndSaysSo)
{
    leavePaintedFace();
    leaveClothes(true);
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    ASSERT_FALSE(photo->getPhotoPanel()->isVisible());
    // Clears earlier lines, so the grant found below belongs to this press.
    clearLog();
    ASSERT_TRUE(tapNode("btn_canmera"));
    // Long enough for the answer and the capture, but the panel opens only 0.2 s after the
    // capture. That is why its visibility is checked after a further wait.
    step(0.1f);
    EXPECT_EQ(permissionRequests(), 1);
    EXPECT_TRUE(logContains("screen shot granted-------->"));
    EXPECT_TRUE(effectPlaying("sounds/ui/button_camera.mp3"));
    ASSERT_NE(photo->getPhoto(), nullptr);
    Node* box = ui::Helper::seekNodeByName(photo->getPhotoPanel(), "photo_box");
    // The capture is made to the size of the box that shows it, with any fraction of a pixel cut
    // off.
    EXPECT_EQ(photo->getPhoto()->getPixelsWide(), static_cast<int>(box->getContentSize().width));
    EXPECT_EQ(photo->getPhoto()->getPixelsHigh(), static_cast<int>(box->getContentSize().height));
    step(0.5f);
    EXPECT_TRUE(photo->getPhotoPanel()->isVisible());
    Sprite* shown = shownPhoto(photo);
    ASSERT_NE(shown, nullptr);
    // The panel shows the capture's own texture, not a copy of it.
    EXPECT_EQ(shown->getTexture(), photo->getPhoto()->getSprite()->getTexture());
    EXPECT_FALSE(PhotoScene::isCapturing());

    // The panel's shade takes the touches meant for the figures below it.
    const Vec2 heroineAt = photo->getModel()->getPosition();
    // The same drag is repeated once the panel is closed, and there it moves the heroine by 60.
    // That proves this path does hit her, so her standing still here is the shade's doing.
    drag(Vec2(200.f, 600.f), Vec2(260.f, 600.f), 4);
    EXPECT_EQ(photo->getModel()->getPosition(), heroineAt);

    // The folder starts empty, so the single file found after the save comes from this press.
    ASSERT_EQ(jpegsUnder(albumFolder()), 0);
    ASSERT_TRUE(tapNode("btn_downlod"));
    step(0.1f);
    EXPECT_EQ(jpegsUnder(albumFolder()), 1);
    EXPECT_EQ(alerts("Save Successfully!"), 1);
    EXPECT_FALSE(PhotoScene::isSaving());

    // Closed, the panel gives the figures back; the next photo reuses the panel's picture.
    ASSERT_TRUE(tapNode("btn_close"));
    step(0.7f);
    EXPECT_FALSE(photo->getPhotoPanel()->isVisible());
    drag(Vec2(200.f, 600.f), Vec2(260.f, 600.f), 4);
    EXPECT_EQ(photo->getModel()->getPosition(), heroineAt + Vec2(60.f, 0.f));
    ASSERT_TRUE(tapNode("btn_canmera"));
    step(0.6f);
    // The sprite node stays the same and only its texture is replaced, so repeated photos do not
    // pile up pictures in the box.
    EXPECT_EQ(shownPhoto(photo), shown);
    EXPECT_EQ(shown->getTexture(), photo->getPhoto()->getSprite()->getTexture()) << "the newest capture";
}

TEST_F(PhotoCameraTest, RefusedTheCameraTakesNothingSavesNothingAndSaysSoInTheLog)
{
    host::setSetting("permission.mode", "deny");
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    clearLog();
    ASSERT_TRUE(tapNode("btn_canmera"));
    step(1.f);
    // The request is still made once; the refusal is the host's answer to it.
    EXPECT_EQ(permissionRequests(), 1);
    EXPECT_TRUE(logContains("the camera permission was refused"));
    EXPECT_FALSE(logContains("screen shot granted"));
    EXPECT_EQ(photo->getPhoto(), nullptr);
    EXPECT_FALSE(photo->getPhotoPanel()->isVisible());
    // The save button, were it reached, has nothing to save.
    photo->onButtonClick(ui::Helper::seekNodeByName(photo->getPhotoPanel(), "btn_downlod"), TouchEventType::ENDED);
    step(0.1f);
    EXPECT_EQ(jpegsUnder(albumFolder()), 0);
    EXPECT_EQ(alerts("Save"), 0);
}

TEST_F(PhotoCameraTest, TwoQuickPressesMakeOneCaptureAndASaveThatFailsSaysSo)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(tapNode("btn_canmera"));
    // Goes frame by frame and stops as soon as the photo exists, which catches the short time when
    // the capture is made but still counts as running. A single longer step could pass it by.
    for (int frame = 0; frame < 10 && !photo->getPhoto(); ++frame) stepFrames(1);
    RenderTexture* first = photo->getPhoto();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(PhotoScene::isCapturing());
    // Called directly, so the permission step plays no part and only the running capture can hold
    // this one back.
    photo->takePhoto();
    EXPECT_EQ(photo->getPhoto(), first) << "a second capture waits for the first";
    step(0.5f);

    // Changed only now, because the capture has to succeed and just the save has to fail.
    host::setSetting("storage.root", "");
    ASSERT_TRUE(tapNode("btn_downlod"));
    step(0.1f);
    EXPECT_EQ(alerts("Save Failed!"), 1);
    EXPECT_FALSE(PhotoScene::isSaving()) << "a failed save frees the button";
}

TEST_F(PhotoCameraTest, LeavingDuringACaptureLeavesTheCameraWorkingOnTheNextVisit)
{
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    // The capture runs; the screen goes before its panel opens 0.2 s later.
    photo->takePhoto();
    // The flag is up as soon as takePhoto returns, before another frame has run.
    ASSERT_TRUE(PhotoScene::isCapturing());
    Director::getInstance()->replaceScene(Scene::create());
    // The scene change needs frames to take effect; the check below makes sure the old screen has
    // really gone.
    stepFrames(2);
    ASSERT_EQ(findNode("PhotoScene"), nullptr);
    // A flag left up would block the next visit's camera, since takePhoto does nothing while a
    // capture is running.
    EXPECT_FALSE(PhotoScene::isCapturing());

    PhotoScene* again = enterPhotoPastOpening();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, photo);
    ASSERT_TRUE(tapNode("btn_canmera"));
    step(0.5f);
    EXPECT_TRUE(again->getPhotoPanel()->isVisible());
    ASSERT_TRUE(tapNode("btn_downlod"));
    step(0.1f);
    // One file in all: the second visit's photo was saved and the capture cut short wrote nothing.
    EXPECT_EQ(jpegsUnder(albumFolder()), 1);
}

TEST_F(PhotoCameraTest, ALateAnswerAfterTheScreenHasGoneReachesNothing)
{
    host::setSetting("permission.mode", "late");
    // The answer comes 1 s after the request. The screen is left at once, and the 3 s step below
    // runs well past the moment it arrives.
    host::setSetting("permission.lateSeconds", "1");
    PhotoScene* photo = enterPhotoPastOpening();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(tapNode("btn_canmera"));
    GameController::getInstance()->enterMapScene(false);
    // Cleared after leaving, so a grant line found later could only come from the late answer.
    clearLog();
    step(3.f);
    EXPECT_FALSE(logContains("screen shot granted"));
    EXPECT_FALSE(PhotoScene::isCapturing());
}

} // namespace
