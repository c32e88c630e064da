// The wardrobe's tour, as `./run tour dress` plays it from `--scene dress`: every category's
// item shows on the model in its shot, the table's slides show, and the next button asks for
// the nail salon.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>


using namespace engine;

namespace {

// The share of pixels in the columns [left, right) of two frames that differ.
double changedShareInColumns(const Image& a, const Image& b, int left, int right)
{
    return differingShareIn(a, b, left, 0, right - left, a.getHeight());
}

class DressTourTest : public AppFixture {};

TEST_F(DressTourTest, EveryCategoryDressesTheModelInItsShotAndTheNextButtonLeadsToTheSalon)
{
    const TourRun run = playTour(sourceRoot() + "assets/tours/dress.tour", "dress", tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    ASSERT_EQ(run.exitCode, 0) << readText(run.err);

    int dressed = 0;
    RefPtr<Image> previous;
    for (const std::string& shot : run.shots) {
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(run.shotsDir + "/" + shot)) << shot;
        ASSERT_EQ(image->getWidth(), 640) << shot;
        ASSERT_EQ(image->getHeight(), 960) << shot;
        if (previous && shot.find("_on.png") != std::string::npos) {
            // The model stands in the left two thirds; the item (and its sparkles) show there.
            EXPECT_GT(changedShareInColumns(*previous, *image, 100, 430), 0.005) << shot << ": the model did not change";
            ++dressed;
        }
        if (previous && shot.find("table_") != std::string::npos) {
            EXPECT_GT(changedShareInColumns(*previous, *image, 430, 640), 0.05) << shot << ": the table did not move";
        }
        previous = image;
    }
    EXPECT_EQ(dressed, 8) << "one item of each category";

    nlohmann::json doc = nlohmann::json::parse(readText(run.stats), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    bool sawWardrobe = false, sawSalon = false;
    for (const nlohmann::json& scene : doc["scenes"]) {
        sawWardrobe = sawWardrobe || scene["name"] == "DressUpScene";
        sawSalon = sawSalon || (sawWardrobe && scene["name"] == "NailPresetScene");
    }
    EXPECT_TRUE(sawWardrobe);
    EXPECT_TRUE(sawSalon) << "the next button leads on to the nail salon";
}

} // namespace
