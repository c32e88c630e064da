/*
 * Checks how skeleton JSON becomes bones, slots, skins and animations, and what the loader does
 * with input it can't use. Tests that load from disk first write the model into the test's folder,
 * then look up parts by name on the returned SkeletonAnimation; the last test hands text straight
 * to SkeletonJson. Bad input is judged by counting log lines that hold a given fragment, so these
 * checks depend on the loader's wording.
 */
#include "SkeletonTestSupport.h"

#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

using namespace engine;
using skeletontest::writeModel;

namespace {

class SkeletonJsonTest : public AppFixture {};

TEST_F(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAttachments)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
    ASSERT_NE(model, nullptr);
    const spSkeletonData& data = *model->getSkeletonData();
    EXPECT_EQ(data.version, "3.5.25");
    ASSERT_EQ(data.bones.size(), 3u);
    // Bones come out in file order: root 0, body 1, arm 2. The arm's parent must be the very
    // object stored at index 1.
    EXPECT_EQ(data.bones[2]->parent, data.bones[1].get());
    EXPECT_FLOAT_EQ(data.bones[2]->rotation, 90.f);

    spSlot* body = model->findSlot("body");
    spSlot* arm = model->findSlot("arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(body->data->index, 0);
    EXPECT_EQ(arm->data->index, 1);
    EXPECT_EQ(arm->bone, model->findBone("arm"));
    EXPECT_EQ(arm->data->blendMode, spBlendMode::Additive);
    // The slot's colour is "ffffff80" in the JSON; its last byte, 0x80 = 128, is the alpha.
    EXPECT_NEAR(arm->color.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(model->findSlot("empty")->attachment, nullptr);
    EXPECT_EQ(model->findSlot("nothing"), nullptr);

    ASSERT_NE(body->attachment, nullptr);
    EXPECT_EQ(int(body->attachment->type), 0);
    auto* red = static_cast<spRegionAttachment*>(body->attachment);
    ASSERT_NE(red->region, nullptr);
    EXPECT_EQ(red->region->name, "red");
    EXPECT_FLOAT_EQ(red->width, 100.f);
    // UVs of the left half of the page: BL (0, 1), TL (0, 0), TR (0.5, 0), BR (0.5, 1).
    const float uvs[8] = {0, 1, 0, 0, 0.5f, 0, 0.5f, 1};
    // Region "red" is 2 x 2 texels at (0, 0) of a 4 x 2 page, so u runs from 0 to 2/4 = 0.5 and v
    // from 0 to 2/2 = 1.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(red->uvs[i], uvs[i]) << i;

    struct Expect {
        const char* name;
        int type;
    } kinds[] = {{"green", 0}, {"box", 1}, {"mesh", 2}, {"weighted", 3}};
    for (const Expect& k : kinds) {
        spAttachment* a = model->getAttachment("body", k.name);
        ASSERT_NE(a, nullptr) << k.name;
        EXPECT_EQ(int(a->type), k.type) << k.name;
    }
    auto* mesh = static_cast<spMeshAttachment*>(model->getAttachment("body", "mesh"));
    // Counts floats, not points: four corners with x and y give 8. The two triangles share those
    // corners through six indices.
    EXPECT_EQ(mesh->getVertexCount(), 8);
    EXPECT_EQ(mesh->triangles.size(), 6u);
    // The mesh's picture is the right half of the page.
    EXPECT_FLOAT_EQ(mesh->regionU, 0.5f);
    // The JSON gives corner 0 the UV (0, 1) within its own picture. Mapped onto the page, u
    // becomes 0.5 + 0 * 0.5 = 0.5, while v stays 1 because the region is as tall as the page.
    EXPECT_FLOAT_EQ(mesh->uvs[0], 0.5f);
    EXPECT_FLOAT_EQ(mesh->uvs[1], 1.f);
    auto* weighted = static_cast<spWeightedMeshAttachment*>(model->getAttachment("body", "weighted"));
    EXPECT_EQ(weighted->getUVCount(), 8);

    spSkin* blue = model->findSkin("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue->getAttachment(0, "red"), nullptr);
    EXPECT_EQ(model->findSkin("none"), nullptr);
    // A sound model must load without a single skeleton message, since a message stands for
    // trouble in the tests below.
    EXPECT_EQ(logCount("skeleton:"), 0);
}

TEST_F(SkeletonJsonTest, LoadScaleScalesLengthsNotAngles)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 0.5f);
    ASSERT_NE(model, nullptr);
    spBone* body = model->findBone("body");
    // 100 * 0.5 and 50 * 0.5; the arm's 90 degrees below are not a length and stay as written.
    EXPECT_FLOAT_EQ(body->data->x, 50.f);
    EXPECT_FLOAT_EQ(body->data->y, 25.f);
    EXPECT_FLOAT_EQ(model->findBone("arm")->data->rotation, 90.f);
    auto* red = static_cast<spRegionAttachment*>(model->findSlot("body")->attachment);
    EXPECT_FLOAT_EQ(red->width, 50.f);
    auto* mesh = static_cast<spMeshAttachment*>(model->getAttachment("body", "mesh"));
    EXPECT_FLOAT_EQ(mesh->vertices[0], -25.f);
}

TEST_F(SkeletonJsonTest, MissingOrMalformedFilesGiveAnEmptyModelAndOneLine)
{
    auto files = writeModel(tempDir());
    struct Case {
        std::string json;
        std::string log;
    } cases[] = {
        {tempDir() + "absent.json", "absent.json is missing"},
        {skeletontest::writeFile(tempDir() + "bad.json", "{\"bones\": [ {\"name\": "), "bad.json is malformed"},
        {skeletontest::writeFile(tempDir() + "nobones.json", "{\"slots\": []}"), "nobones.json is malformed"},
        {skeletontest::writeFile(tempDir() + "array.json", "[1, 2]"), "array.json is malformed"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so a count of 1 belongs to this file alone.
        clearLog();
        SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile(c.json, files.atlas, 1.f);
        // Even an unreadable file gives an object rather than null, so callers can go on: look-ups
        // and setAnimation on it just return null.
        ASSERT_NE(model, nullptr) << c.json;
        EXPECT_EQ(logCount(c.log), 1) << c.json;
        EXPECT_EQ(model->findSlot("body"), nullptr);
        EXPECT_EQ(model->setAnimation(0, "move", true), nullptr);
        skeletontest::show(*this, {model}); // draws nothing, does not crash
    }
}

TEST_F(SkeletonJsonTest, BadPartsAreSkippedWithOneLineEach)
{
    // The faults differ in kind. Mesh "m" has three UV numbers, which can't form pairs; "t" has
    // two vertices, yet a triangle asks for vertex 7; "w" announces 3 bone influences for its
    // first vertex, which takes 3 * 4 = 12 numbers, and only 4 follow. The name "root" appears
    // twice.
    const std::string json = R"({
      "bones": [{"name": "root"}, {"name": "orphan", "parent": "ghost"}, {"name": "root"}],
      "slots": [{"name": "a", "bone": "root", "attachment": "lost"},
                {"name": "b", "bone": "nobody"},
                {"name": "c", "bone": "root", "color": "zz"}],
      "skins": {"default": {
         "a": {"lost": {"width": 10, "height": 10},
               "m": {"type": "mesh", "uvs": [0, 0, 1], "vertices": [0, 0], "triangles": [0, 0, 0]},
               "t": {"type": "mesh", "uvs": [0, 0, 1, 1], "vertices": [0, 0, 1, 1], "triangles": [0, 1, 7]},
               "w": {"type": "skinnedmesh", "uvs": [0, 0], "vertices": [3, 0, 1, 1, 1], "triangles": [0, 0, 0]},
               "p": {"type": "path"}},
         "nowhere": {"x": {}}}},
      "animations": {"run": {
         "bones": {"ghost": {"rotate": [{"time": 0, "angle": 10}]}},
         "slots": {"phantom": {"attachment": [{"time": 0, "name": "x"}]}},
         "events": [{"time": 0, "name": "unknown"}]}}
    })";
    auto files = writeModel(tempDir(), json);
    SkeletonAnimation* model = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
    ASSERT_NE(model, nullptr);
    const char* lines[] = {
        "missing parent \"ghost\"", "repeated name (\"root\")", "missing bone \"nobody\"",
        "bad colour \"zz\"", "region \"lost\" the atlas lacks", "\"m\" of slot \"a\": no even \"uvs\"",
        "triangle names a vertex", "weighted \"vertices\"", "unsupported type \"path\"",
        "missing slot \"nowhere\"", "missing bone \"ghost\"", "missing slot \"phantom\"",
        "missing event \"unknown\"",
    };
    for (const char* line : lines) EXPECT_EQ(logCount(line), 1) << line;
    // What is sound is kept: the orphan bone as a root, slots a and c, the animation.
    EXPECT_NE(model->findBone("orphan"), nullptr);
    EXPECT_EQ(model->findBone("orphan")->parent, nullptr);
    EXPECT_NE(model->findSlot("c"), nullptr);
    EXPECT_EQ(model->findSlot("b"), nullptr);
    ASSERT_NE(model->findSlot("a")->attachment, nullptr);
    // A region the atlas lacks still yields an attachment, with a null region, so code that draws
    // must test the region and not only the attachment.
    EXPECT_EQ(static_cast<spRegionAttachment*>(model->findSlot("a")->attachment)->region, nullptr);
    // The tracks for the unknown bone, slot and event are dropped, but "run" itself remains and
    // can be started.
    EXPECT_NE(model->setAnimation(0, "run", false), nullptr);
    skeletontest::show(*this, {model});
}

TEST_F(SkeletonJsonTest, MissingAtlasStillPosesTheSkeleton)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* model =
        SkeletonAnimation::createWithJsonFile(files.json, tempDir() + "absent.atlas", 1.f);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(logCount("absent.atlas is missing"), 1);
    EXPECT_EQ(model->getAtlas(), nullptr);
    // Bone transforms don't need the atlas: the body is in place before the first frame.
    EXPECT_FLOAT_EQ(model->findBone("body")->worldX, 100.f);
    EXPECT_NE(model->findSlot("body")->attachment, nullptr);
    skeletontest::show(*this, {model});
}

TEST_F(SkeletonJsonTest, ReadsSkinListsAndLaterCurveLayout)
{
    SkeletonJson reader(nullptr, 1.f);
    // Two other spellings in one text: skins as a list of objects with "name" and "attachments",
    // and rotation keys using "value" with the curve spread over "curve", "c2", "c3" and "c4". The
    // shared model uses a skin map, "angle" and a curve array.
    auto data = reader.readText(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
      "skins": [{"name": "default", "attachments": {"s": {"a": {"width": 4, "height": 4}}}}],
      "animations": {"x": {"bones": {"root": {"rotate": [
          {"time": 0, "value": 0, "curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1}, {"time": 2, "value": 90}]}}}}
    })", "inline");
    ASSERT_NE(data, nullptr) << reader.getError();
    ASSERT_NE(data->defaultSkin, nullptr);
    EXPECT_NE(data->defaultSkin->getAttachment(0, "a"), nullptr);
    ASSERT_NE(data->findAnimation("x"), nullptr);
    // The duration is the time of the last key.
    EXPECT_FLOAT_EQ(data->findAnimation("x")->duration, 2.f);
}

} // namespace
