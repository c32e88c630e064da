// Loading armature files: bind pose, the per-file reference-counted manager, duplicate names
// across files, unloading under a live armature, and bad files.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ExportJsonReader.h"
#include "engine/armature/Skin.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestApp.h"

#include "ArmatureTestFiles.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace armaturetest;

namespace {

// Small armature documents are written into the temp folder, loaded through the manager and turned
// into armatures by name, and the tests then inspect the resulting bones, displays and log. The
// usual order is write, add the file, create, inspect, because creating under an unknown name
// yields an empty node and not null. The manager is a singleton that counts adds per path and
// finds armatures by name across the loaded files, so TearDown empties it between tests. Faulty
// input is checked through exact log counts as well as through what remains usable.
class ArmatureData_ : public AppFixture {
protected:
    void TearDown() override
    {
        // The manager outlives the fixture, so a file left in it would still answer for a name
        // such as "hero" in the next test.
        ArmatureDataManager::getInstance()->removeAll();
        AppFixture::TearDown();
    }
    ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }
    // Writes the document and its sprite sheet again on each call and returns the path. It loads
    // nothing, so each test decides when the add happens.
    std::string hero() { return writeFile(tempDir(), "hero.ExportJson", heroDocument()); }
};

// No movement is played and no frame is stepped here, so creation alone has to put the bones into
// their bind pose.
TEST_F(ArmatureData_, BonesReportTheirBindPoseAndWorldTransformRightAfterCreation)
{
    // This has to be fatal: create would still return a node after a failed load, and the bone
    // lookups below would then give null.
    ASSERT_TRUE(manager()->addArmatureFileInfo(hero()));
    Armature* armature = Armature::create("hero");
    ASSERT_NE(armature, nullptr);
    armature->setPosition(300, 400);

    Bone* body = armature->getBone("body");
    Bone* arm = armature->getBone("arm");
    ASSERT_TRUE(body && arm);
    EXPECT_EQ(armature->getBone("nothing"), nullptr);
    EXPECT_FLOAT_EQ(body->getBoneData()->x, 10.f);
    EXPECT_FLOAT_EQ(body->getBoneData()->y, 20.f);
    EXPECT_FLOAT_EQ(body->getBoneData()->scaleX, 2.f);
    EXPECT_FLOAT_EQ(body->getBoneData()->scaleY, 2.f);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(armature->getBoneDic().size(), 2u);
    EXPECT_EQ(armature->getBones().front(), body) << "parents come first";

    // arm (30, 0) inside body (at 10, 20, scale 2) -> (70, 20) in the armature.
    Vec2 armWorld = arm->convertToWorldSpace(Vec2::ZERO);
    // The armature's own position comes on top: 300 + 10 + 2 * 30 = 370, and 400 + 20 + 2 * 0 =
    // 420.
    EXPECT_NEAR(armWorld.x, 370.f, 1e-3);
    EXPECT_NEAR(armWorld.y, 420.f, 1e-3);
    Skin* skin = dynamic_cast<Skin*>(arm->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    // The arm's first picture has a zero skin offset and is centred on its bone, so the middle of
    // the box must equal the bone's world origin.
    Rect box = skin->getWorldBoundingBox();
    EXPECT_NEAR(box.getMidX(), 370.f, 1e-3);
    EXPECT_NEAR(box.getMidY(), 420.f, 1e-3);
    EXPECT_NEAR(box.size.width, 32.f, 1e-3) << "16 px frame under the body's scale 2";
}

TEST_F(ArmatureData_, AddingTwiceLoadsOnceAndRemovingCountsDown)
{
    std::string path = hero();
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    // The file on disk is spoiled after the first load. A second add that parsed it again would
    // fail and log, which the next two checks would show.
    FileUtils::getInstance()->writeStringToFile("not json", path);
    EXPECT_TRUE(manager()->addArmatureFileInfo(path)) << "the second add only counts";
    EXPECT_FALSE(logContains("malformed"));
    // Two adds need two removals. The count goes from 2 to 1 here and the data stays, then to 0 at
    // the next removal, which unloads the file.
    manager()->removeArmatureFileInfo(path);
    EXPECT_TRUE(manager()->isFileLoaded(path));
    EXPECT_NE(Armature::create("hero")->getBone("body"), nullptr);
    manager()->removeArmatureFileInfo(path);
    EXPECT_FALSE(manager()->isFileLoaded(path));
    // The count is already gone here, and the path on the next line was never added. Neither call
    // has a check after it; returning normally is what is tested.
    manager()->removeArmatureFileInfo(path); // not loaded: a no-op
    manager()->removeArmatureFileInfo("animation/loading/loading.ExportJson");
}

TEST_F(ArmatureData_, TwoFilesMayDefineTheSameArmatureName)
{
    FileUtils::getInstance()->createDirectory(tempDir() + "a");
    FileUtils::getInstance()->createDirectory(tempDir() + "b");
    // Both files share their file name and armature name and differ in folder and in one bone
    // name. That bone, "first" or "second", tells which file an armature was built from.
    std::string a = writeFile(tempDir() + "a/", "hand_motion.ExportJson",
                              document("hand_motion", {bone("first", "", 0, 0)}, {}));
    std::string b = writeFile(tempDir() + "b/", "hand_motion.ExportJson",
                              document("hand_motion", {bone("second", "", 0, 0)}, {}));
    ASSERT_TRUE(manager()->addArmatureFileInfo(a));
    ASSERT_TRUE(manager()->addArmatureFileInfo(b));
    Armature* fromB = Armature::create("hand_motion");
    EXPECT_NE(fromB->getBone("second"), nullptr) << "the newest file wins";
    // Held by the test until the release at the end, because this armature is inspected again
    // after its file has been removed.
    fromB->retain();
    manager()->removeArmatureFileInfo(b);
    Armature* fromA = Armature::create("hand_motion");
    EXPECT_NE(fromA->getBone("first"), nullptr) << "removing one file keeps the other's";
    // The armature built from b keeps its bones although the manager has dropped b and now answers
    // the name with a.
    EXPECT_NE(fromB->getBone("second"), nullptr);
    manager()->removeArmatureFileInfo(a);
    // With both files removed nothing defines the name any more, and the lookup gives null.
    EXPECT_EQ(manager()->getFileForArmature("hand_motion"), nullptr);
    fromB->release();
}

// A live armature must hold on to the data it plays and shows. The manager's copy and the frame
// cache both go away while a movement is running, and playing, display changes and drawing must go
// on.
TEST_F(ArmatureData_, UnloadingUnderALiveArmatureIsSafe)
{
    std::string path = hero();
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    Armature* armature = Armature::create("hero");
    armature->setPosition(320, 480);
    Scene* scene = Scene::create();
    scene->addChild(armature);
    // The scene has to run, since stepFrames reaches the armature through it.
    Director::getInstance()->runWithScene(scene);
    armature->getAnimation()->play("blink");
    manager()->removeArmatureFileInfo(path);
    // With the cached frames gone as well, later display changes cannot rely on looking a picture
    // up by name.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Forty frames take the 30-frame "blink" past hiding the arm at 10, showing it at 20 and its
    // end, all after the unload.
    stepFrames(40);
    armature->getAnimation()->play("cycle");
    armature->getBone("arm")->changeDisplayWithIndex(1, true);
    stepFrames(25);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "cycle");
    // 25 frames of the 10-frame cycle are two full loops and 5 frames more, so the tween from 0 to
    // 10 stands at 5. This is the offset alone, without the bind pose's x of 10.
    EXPECT_NEAR(armature->getBone("body")->tween().x, 5.f, 1e-3);
    EXPECT_NE(armature->getBone("arm")->getDisplayRenderNode(), nullptr);
}

// One row of the bad-file table. The label also names the file, and the last field is the piece of
// log text that must appear exactly once.
struct BadFile {
    const char* what;
    std::string text;  // empty: the file does not exist
    const char* logged;
};

TEST_F(ArmatureData_, MissingOrMalformedFilesLogOneLineAndLoadNothing)
{
    // The third text is valid JSON, so it passes the parser and has to be refused for the type of
    // its root.
    const BadFile cases[] = {
        {"missing", "", "file not found"},
        {"malformed", "{\"armature_data\": [", "malformed JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own lines, so nothing logged by the one before may remain.
        clearLog();
        std::string path = tempDir() + c.what + std::string(".ExportJson");
        // For the missing case nothing is written, but the path is built all the same and must
        // then appear in the log.
        if (!c.text.empty()) writeFile(tempDir(), std::string(c.what) + ".ExportJson", c.text);
        EXPECT_FALSE(manager()->addArmatureFileInfo(path));
        EXPECT_EQ(logCount(c.logged), 1);
        EXPECT_TRUE(logContains(path));
        EXPECT_FALSE(manager()->isFileLoaded(path));
    }
    clearLog();
    Armature* nothing = Armature::create("never_loaded");
    ASSERT_NE(nothing, nullptr) << "an unknown armature is an empty node, not a crash";
    EXPECT_EQ(logCount("never_loaded"), 1);
    EXPECT_TRUE(nothing->getBoneDic().empty());
    // There is no animation data behind this node, so play and update have nothing to work on and
    // must simply return.
    nothing->getAnimation()->play("1");
    nothing->update(0.1f);
}

TEST_F(ArmatureData_, WrongTypesAndStrayEntriesAreSkippedNotFatal)
{
    // The entries mix usable and unusable values: a string for x, a bone without a name, a bare
    // number among the bones, an object where a display list belongs, a nameless armature, a
    // negative frame index, 1e40, which is beyond the range of a float, a null frame and a number
    // among the sheets.
    std::string text =
        "{\"armature_data\":[{\"name\":\"odd\",\"bone_data\":[{\"name\":\"ok\",\"x\":\"five\",\"y\":3,"
        "\"display_data\":[{\"name\":\"red.png\",\"displayType\":0,\"skin_data\":[]}]},{\"x\":1},7,"
        "{\"name\":\"deep\",\"display_data\":{\"no\":1}}]},{\"bone_data\":[]}],"
        "\"animation_data\":[{\"name\":\"odd\",\"mov_data\":[{\"name\":\"m\",\"dr\":\"x\","
        "\"mov_bone_data\":[{\"name\":\"ok\",\"frame_data\":[{\"fi\":-4,\"x\":1e40},null]}]}]}],"
        "\"config_file_path\":[3, \"sheet0.plist\"]}";
    // One bad entry does not fail the file: the add succeeds, and what could be read is available
    // under "odd".
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile(tempDir(), "odd.ExportJson", text)));
    Armature* armature = Armature::create("odd");
    ASSERT_NE(armature->getBone("ok"), nullptr);
    EXPECT_FLOAT_EQ(armature->getBone("ok")->getBoneData()->x, 0.f) << "a non-number reads as the default";
    EXPECT_FLOAT_EQ(armature->getBone("ok")->getBoneData()->y, 3.f);
    EXPECT_NE(armature->getBone("deep"), nullptr);
    EXPECT_TRUE(logContains("without a name"));
    armature->getAnimation()->play("m");
    // A single step of a whole second runs over a movement whose duration is a string and whose
    // key has a negative index. It has to come back without looping forever.
    armature->update(1.f);
}

TEST_F(ArmatureData_, BrokenStructureLogsAndTheArmatureKeepsWhatItCan)
{
    // The text is well formed but its references are not: "orphan" names an undefined parent, two
    // bones are each other's parent, "pic" lists a missing picture, one track names no bone, and a
    // key asks for display 7 of a list of two.
    std::string text = document(
        "broken",
        {bone("root", "", 0, 0), bone("orphan", "ghost", 5, 5), bone("loopA", "loopB", 0, 0),
         bone("loopB", "loopA", 0, 0), bone("pic", "root", 0, 0, 1.f, 0, {"red.png", "no_such_frame.png"})},
        {movement("walk", 10, true,
                  {track("stranger", "{\"fi\":0,\"x\":5}"), track("root", "{\"fi\":0,\"x\":0},{\"fi\":10,\"x\":10}"),
                   track("pic", "{\"fi\":0,\"dI\":7}")})});
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile(tempDir(), "broken.ExportJson", text)));
    Armature* armature = Armature::create("broken");
    EXPECT_EQ(logCount("frame \"no_such_frame.png\" not found"), 1);
    EXPECT_EQ(logCount("missing parent \"ghost\""), 1);
    // Two bones take part in the loop, but it is reported once.
    EXPECT_EQ(logCount("parent loop"), 1);
    // All five bones survive, including the orphan and both ends of the loop. A bad parent costs a
    // bone its link, not its place.
    EXPECT_EQ(armature->getBoneDic().size(), 5u);
    EXPECT_EQ(armature->getBone("orphan")->getParentBone(), nullptr);
    // If the missing picture were dropped, later pictures would move down and the display indexes
    // in the keys would point at the wrong ones.
    EXPECT_EQ(armature->getBone("pic")->getDisplayList().size(), 2u) << "a missing frame keeps its slot";

    armature->getAnimation()->play("walk");
    EXPECT_EQ(logCount("unknown bone \"stranger\""), 1);
    // Thirty steps are three passes through the 10-frame loop, so the bad display key is met
    // repeatedly.
    for (int i = 0; i < 30; ++i) armature->update(1.f / 60.f);
    EXPECT_EQ(logCount("display index 7 out of range"), 1) << "logged once, not every loop";
    EXPECT_EQ(armature->getBone("pic")->getDisplayIndex(), 0);

    clearLog();
    armature->getBone("pic")->changeDisplayWithIndex(5, true);
    EXPECT_EQ(logCount("display index 5 out of range"), 1);
    EXPECT_EQ(armature->getBone("pic")->getDisplayIndex(), 0) << "an index out of range changes nothing";
    // An unknown name is logged and leaves the running movement as the current one.
    armature->getAnimation()->play("run");
    EXPECT_EQ(logCount("no movement \"run\""), 1);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureData_, ReaderTakesTextInMemory)
{
    // Nothing exists at this path. Its folder is what the sheet names in the document are resolved
    // against, which turns "sheet0.plist" into "mem/sheet0.plist".
    RefPtr<ArmatureFile> file(ExportJsonReader::readText(heroDocument(), "mem/hero.ExportJson"));
    ASSERT_TRUE(file);
    ASSERT_NE(file->getArmatureData("hero"), nullptr);
    const MovementData* move = file->getAnimationData("hero")->getMovement("move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->duration, 30);
    EXPECT_FALSE(move->loop);
    EXPECT_TRUE(file->getAnimationData("hero")->getMovement("cycle")->loop);
    ASSERT_EQ(file->spriteSheets.size(), 1u);
    EXPECT_EQ(file->spriteSheets[0], "mem/sheet0.plist");
    // Texture data is looked up without the extension: "red" here, while the displays say
    // "red.png".
    EXPECT_FLOAT_EQ(file->getTextureData("red")->width, 16.f);
}

} // namespace

namespace {

// A repeated add skips the JSON but must still bring back sprite frames that have been thrown out
// of the cache since the first one.
TEST_F(ArmatureData_, AddingAgainRestoresSheetsTheFrameCacheLost)
{
    std::string path = hero();
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    // The armature is created after the second add, so its skins need the restored frames.
    Skin* skin = dynamic_cast<Skin*>(Armature::create("hero")->getBone("body")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin->getTexture(), nullptr);
}

TEST_F(ArmatureData_, DisplaysMayBeNestedArmaturesAndParticles)
{
    // Type 0 is a picture, 1 another armature by name and 2 a particle file. The last display of
    // "outer" is "outer" itself, so building it would recurse without end if the depth were not
    // limited.
    std::string text =
        "{\"armature_data\":[{\"name\":\"inner\",\"bone_data\":[{\"name\":\"dot\",\"display_data\":"
        "[{\"name\":\"red.png\",\"displayType\":0}]}]},"
        "{\"name\":\"outer\",\"bone_data\":[{\"name\":\"holder\",\"x\":5,\"display_data\":["
        "{\"name\":\"inner\",\"displayType\":1,\"skin_data\":[{\"x\":3,\"y\":4}]},"
        "{\"name\":\"fx\",\"displayType\":2,\"plist\":\"missing_fx.plist\"},"
        "{\"name\":\"outer\",\"displayType\":1}]}]}],"
        "\"config_file_path\":[\"sheet0.plist\"]}";
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile(tempDir(), "nest.ExportJson", text)));
    Armature* outer = Armature::create("outer");
    Bone* holder = outer->getBone("holder");
    // The failed particle and the cut-off nesting still occupy their slots, so all three indexes
    // stay valid.
    ASSERT_EQ(holder->getDisplayList().size(), 3u);
    Armature* inner = dynamic_cast<Armature*>(holder->getDisplayRenderNode());
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->getBone("dot"), nullptr);
    // The outer armature stands at the origin, so this is the bone's offset plus the skin's. The
    // bone gives no y, which counts as 0: 0 + 4 = 4.
    Vec2 origin = inner->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(origin.x, 8.f, 1e-3) << "bone x 5 + skin x 3";
    EXPECT_NEAR(origin.y, 4.f, 1e-3);
    EXPECT_TRUE(logContains("particle \"missing_fx.plist\" not loaded"));
    EXPECT_TRUE(logContains("nests too deep")) << "an armature showing itself stops";
    holder->changeDisplayWithIndex(1, false);
    EXPECT_NE(holder->getDisplayRenderNode(), nullptr) << "a stand-in node keeps the slot";
}

} // namespace

namespace {

TEST_F(ArmatureData_, TextureDataGivesThePicturesPivot)
{
    std::string text = heroDocument();
    // The text searched for is 17 characters long. If the document's spelling changes, find
    // returns npos and replace throws, so the test cannot pass on an unmodified pivot.
    text.replace(text.find("\"pX\":0.5,\"pY\":0.5"), 17, "\"pX\":0.0,\"pY\":1.0");
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile(tempDir(), "pivot.ExportJson", text)));
    Armature* armature = Armature::create("hero");
    Skin* red = dynamic_cast<Skin*>(armature->getBone("body")->getDisplayRenderNode());
    Skin* blue = dynamic_cast<Skin*>(armature->getBone("arm")->getDisplayRenderNode());
    ASSERT_TRUE(red && blue);
    // The red picture hangs from its top-left corner at the bone (10, 20), scale 2.
    Rect box = red->getWorldBoundingBox();
    // A pivot of x 0 and y 1 is the top-left corner with y pointing up. The 16-pixel picture at
    // scale 2 then spans x from 10 to 42 and y from -12 to 20.
    EXPECT_NEAR(box.getMinX(), 10.f, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 20.f, 1e-3);
    // The document has texture data for "red" alone. The blue picture stays centred on the arm, at
    // 10 + 2 * 30 = 70.
    EXPECT_NEAR(blue->getWorldBoundingBox().getMidX(), 70.f, 1e-3) << "no texture data: centred";
}

} // namespace
