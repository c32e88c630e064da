// The wardrobe's tour, as `./run tour dress` plays it from `--scene dress`: every category's
// item shows on the model in its shot, the table's slides show, and the next button asks for
// the nail salon.

#include "ProgramRun.h"
#include "Tour.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

// The share of pixels in the columns [left, right) of two frames that differ (any colour
// channel by more than 8).
double changedShareInColumns(const Image& a, const Image& b, int left, int right)
{
    const int width = a.getWidth(), height = a.getHeight();
    const int channels = static_cast<int>(a.getDataLen() / (static_cast<size_t>(width) * height));
    size_t changed = 0, total = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = left; x < right; ++x, ++total) {
            const size_t at = (static_cast<size_t>(y) * width + x) * channels;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a.getData()[at + c] - b.getData()[at + c]) > 8) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return total ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
}

class DressTourTest : public AppFixture {};

TEST_F(DressTourTest, EveryCategoryDressesTheModelInItsShotAndTheNextButtonLeadsToTheSalon)
{
    const std::string tour = sourceRoot() + "assets/tours/dress.tour";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(loadTour(tour, steps, error)) << error;
    std::vector<std::string> shots;
    for (const TourStep& step : steps) {
        if (step.kind == TourStep::Kind::Shot) shots.push_back(step.name);
    }

    const std::string shotsDir = tempDir() + "shots";
    const std::string err = tempDir() + "stderr.txt";
    const std::string stats = tempDir() + "stats.json";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--scene", "dress", "--tour", tour, "--shots", shotsDir,
                          "--stats", stats},
                         err, tempDir()),
              0)
        << readText(err);

    int dressed = 0;
    RefPtr<Image> previous;
    for (const std::string& shot : shots) {
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(shotsDir + "/" + shot)) << shot;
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

    nlohmann::json doc = nlohmann::json::parse(readText(stats), nullptr, false);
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
