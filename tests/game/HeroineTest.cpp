// The heroine's skeletons in the pack: every model the screens load has the slots they paint,
// dress, blank and fade, each showing a picture, and the model draws where its screen puts it.

#include "support/TestApp.h"

#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct HeroineModel {
    std::string folder; // "animation/<folder>/skeleton.json" with ".atlas"
    Vec2 position;      // where its screen places it on the 640 x 960 design
    float scale;
    std::vector<std::string> slots; // the slots its screens name
};

const std::vector<std::string> kSpaSlots = {
    "close_eyes", "water_drop", "blotted",  "facial_mask", "eye_mask_1", "eye_mask_2",
    "pimple_1",   "pimple_2",   "pimple_3", "pimple_4",    "pimple_5",   "brow_1",
    "brow_2"};

// The hair curls "<prefix>juanfa3_<n>_1" for n in first..last.
std::vector<std::string> curls(const std::string& prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back(prefix + "juanfa3_" + std::to_string(n) + "_1");
    }
    return names;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> lists)
{
    std::vector<std::string> all;
    for (const auto& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

const std::vector<HeroineModel>& models()
{
    static const std::vector<HeroineModel> table = {
        // The make-up table: the slots it blanks, the painted face parts (both lists), the
        // brow painters, the fixed hair with its overlays and the hair pieces (numbered 0..4
        // by the table's hair routine, 1..5 by the curl chooser).
        {"makeup", Vec2(320, 320), 1.f,
         joined({{"headwear", "eyeliner", "earrings", "necklace", "eyelash", "contact_lens",
                  "eyelash_1", "eyeliner_1", "blusher_1", "lip_gross_1", "brow_2",
                  "eye_shadow_1", "eye_shadow", "cheek_color", "eyebrow", "lipstick", "eyebrow1",
                  "hair", "t", "g"},
                 curls("", 0, 5), curls("t", 0, 4), curls("g", 0, 4)})},
        // The spa: the slots it shows, hides and fades, the pimples (1..5), the eye masks
        // (1..2), the brows the tweezers pluck, and the curls the curl chooser tests.
        {"spa", Vec2(320, 320), 1.f, joined({kSpaSlots, curls("", 1, 5)})},
        // The wardrobe and the photo: the eight categories, the blanked slots, the painted
        // face and the brows it replaces, the hair record's slot and the make-up items.
        {"dress", Vec2(300, 510), 1.f,
         {"hair", "jacket", "pants", "dress", "shoes", "necklace", "headwear", "earrings",
          "contact_lens", "makeup", "eyebrow1_2", "hair_1", "eyelash",
          // The wardrobe's later parts: back hair, hem, sleeves, cuffs, heels.
          "hair_2", "dress_2", "jacket_2", "jacket_3", "pants_2", "shoes_2"}},
        // The title screen's model (no screen calls it): the figure itself.
        {"home", Vec2(200, 0), 0.8f, {"face", "eyes", "lip", "hair", "hair_1", "body"}},
    };
    return table;
}

class HeroineTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The search paths as the application delegate sets them at launch.
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            FileUtils::getInstance()->addSearchPath(path);
        }
    }

    static SkeletonAnimation* load(const HeroineModel& model)
    {
        const std::string base = "animation/" + model.folder + "/skeleton";
        return SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    }

    // The model as its screen shows it, on a scene of its own, drawn once.
    SkeletonAnimation* show(const HeroineModel& model)
    {
        SkeletonAnimation* node = load(model);
        node->setName("model");
        node->setPosition(model.position);
        node->setScale(model.scale);
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director* director = Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        stepFrames(2);
        return node;
    }

    int skeletonComplaints() const
    {
        int count = 0;
        for (const LogLine& line : logLines()) {
            if (line.tag == "skeleton" && line.priority >= LogPriority::Warn) {
                ++count;
            }
        }
        return count;
    }
};

// The centre of the quad a slot was last drawn with (parent space of the model).
Vec2 quadCentre(const spSlot& slot)
{
    const float* q = slot.quad;
    return Vec2((q[0] + q[2] + q[4] + q[6]) / 4.f, (q[1] + q[3] + q[5] + q[7]) / 4.f);
}

bool near(const Color4B& a, const Color4B& b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace

TEST_F(HeroineTest, EveryModelHasTheSlotsItsScreensNameEachShowingAPicture)
{
    for (const HeroineModel& model : models()) {
        SCOPED_TRACE(model.folder);
        clearLog();
        RefPtr<SkeletonAnimation> node(load(model));
        ASSERT_NE(node.get(), nullptr);
        EXPECT_EQ(skeletonComplaints(), 0);
        ASSERT_NE(node->getAtlas(), nullptr);
        for (const std::string& name : model.slots) {
            SCOPED_TRACE(name);
            spSlot* slot = node->findSlot(name);
            ASSERT_NE(slot, nullptr);
            // Re-texturing needs an attachment in the setup pose, and a region with a picture.
            ASSERT_NE(slot->attachment, nullptr);
            ASSERT_EQ(slot->attachment->type, spAttachmentType::Region);
            auto* region = static_cast<spRegionAttachment*>(slot->attachment);
            ASSERT_NE(region->region, nullptr);
            ASSERT_NE(region->region->page, nullptr);
            EXPECT_NE(region->region->page->texture.get(), nullptr);
        }
    }
}

TEST_F(HeroineTest, EveryModelDrawsItsSlotsOnScreenWhereItsScreenPlacesIt)
{
    for (const HeroineModel& model : models()) {
        SCOPED_TRACE(model.folder);
        SkeletonAnimation* node = show(model);
        const Rect screen(0, 0, TestApp::kDesignWidth, TestApp::kDesignHeight);
        for (const std::string& name : model.slots) {
            SCOPED_TRACE(name);
            spSlot* slot = node->findSlot(name);
            ASSERT_NE(slot, nullptr);
            if (slot->color.a == 0.f) {
                continue; // hidden until its tool shows it
            }
            EXPECT_TRUE(screen.containsPoint(quadCentre(*slot)));
        }
        // The face is there to see: most of its box is lit.
        spSlot* face = node->findSlot("face");
        ASSERT_NE(face, nullptr);
        Vec2 centre = quadCentre(*face);
        // The quad ignores the node's scale; the screen applies it around the node's position.
        centre = model.position + (centre - model.position) * model.scale;
        Pixels pixels = readPixelsRect(int(centre.x) - 20, int(centre.y) - 20, 40, 40);
        long lit = std::count_if(pixels.data.begin(), pixels.data.end(), [](const Color4B& c) {
            return c.r + c.g + c.b > 60;
        });
        EXPECT_GT(lit, long(pixels.data.size()) * 3 / 4);
    }
}

TEST_F(HeroineTest, BlankingASlotShowsWhatLiesBeneathIt)
{
    // The make-up table blanks the contact lenses: the eyes under them show again.
    SkeletonAnimation* node = show(models()[0]);
    spSlot* lens = node->findSlot("contact_lens");
    ASSERT_NE(lens, nullptr);
    // Left of the picture's centred label, inside the lens and the eyes beneath it.
    Vec2 probe = quadCentre(*lens) + Vec2(-80, 0);
    const Color4B lensColour(0x9f, 0xc7, 0xf0, 255), eyesColour(255, 255, 255, 255);
    EXPECT_TRUE(near(readDesignPixel(probe), lensColour));

    SpineUtils::changeDisplay(node, "contact_lens", "content/public_skin.png");
    stepFrames(1);
    EXPECT_TRUE(near(readDesignPixel(probe), eyesColour));
    SpineUtils::clearDisplayTexs();
}

TEST_F(HeroineTest, SpaFacialMaskStartsHiddenAndTheClosedEyelidsCanBeHidden)
{
    const HeroineModel& spa = models()[1];
    ASSERT_EQ(spa.folder, "spa");
    SkeletonAnimation* node = show(spa);
    // Nothing hides the facial mask at the start: the file does.
    spSlot* mask = node->findSlot("facial_mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->color.a, 0.f);
    // The spa opens the eyes (alpha 0) only when the eyelids start at 0.5 or more.
    spSlot* lids = node->findSlot("close_eyes");
    ASSERT_NE(lids, nullptr);
    EXPECT_GE(lids->color.a, 0.5f);
    // What the spa's zone logics read: every slot it names was drawn and has a real box.
    for (const std::string& name : kSpaSlots) {
        SCOPED_TRACE(name);
        spSlot* slot = node->findSlot(name);
        ASSERT_NE(slot, nullptr);
        if (slot->color.a == 0.f) {
            continue;
        }
        const float* q = slot->quad; // TL, BL, TR, BR
        EXPECT_GT(q[6] - q[2], 10.f); // width: bottom-right x - bottom-left x
        EXPECT_GT(q[1] - q[3], 10.f); // height: top-left y - bottom-left y
    }
}

TEST_F(HeroineTest, WardrobeFaceSlotCoversTheFaceAtTheFullBodyScale)
{
    // The painted face (512 x 512 at the make-up table's close-up) shrinks with the head.
    SkeletonAnimation* node = show(models()[2]);
    spSlot* makeup = node->findSlot("makeup");
    spSlot* face = node->findSlot("face");
    ASSERT_NE(makeup, nullptr);
    ASSERT_NE(face, nullptr);
    const float* q = makeup->quad;
    const float* f = face->quad;
    float width = q[6] - q[2];
    float faceWidth = f[6] - f[2];
    EXPECT_NEAR(width / faceWidth, 512.f / 300.f, 0.01f);
    EXPECT_NEAR(quadCentre(*makeup).x, quadCentre(*face).x, 1.f);
    EXPECT_NEAR(quadCentre(*makeup).y, quadCentre(*face).y, 0.1f * faceWidth);
}
