// The make-up table's tour, played by the runner as `./run tour makeup` plays it: every shot
// shows the table, each one after a tool acted differs from the one before it, the strokes
// land on the face, and the runner saw the make-up table.

#include "ProgramRun.h"
#include "Tour.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// Of the pixels inside the rectangle (top-left origin, as the files store rows), the share that
// differ between two frames by more than 8 in some colour channel.
double changedShare(const Image& a, const Image& b, int left = 0, int top = 0, int width = 640, int height = 960)
{
    const int channels = static_cast<int>(a.getDataLen() / (static_cast<size_t>(a.getWidth()) * a.getHeight()));
    size_t changed = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const size_t at = (static_cast<size_t>(y) * a.getWidth() + x) * channels;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a.getData()[at + c] - b.getData()[at + c]) > 8) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(width) * height);
}

class MakeUpTourTest : public AppFixture {};

TEST_F(MakeUpTourTest, EveryShotShowsTheTableAndEachToolLeavesItsMark)
{
    const std::string tour = sourceRoot() + "assets/tours/makeup.tour";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(loadTour(tour, steps, error)) << error;
    std::vector<std::string> shots;
    for (const TourStep& step : steps) {
        if (step.kind == TourStep::Kind::Shot) shots.push_back(step.name);
    }
    ASSERT_GE(shots.size(), 12u) << "a shot for a tool of every page";

    const std::string dir = tempDir();
    const std::string stats = dir + "stats.json";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--scene", "makeup", "--tour", tour, "--shots", dir + "shots",
                          "--stats", stats},
                         dir + "stderr.txt", dir),
              0)
        << readText(dir + "stderr.txt");

    RefPtr<Image> previous;
    for (const std::string& shot : shots) {
        SCOPED_TRACE(shot);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(dir + "shots/" + shot));
        ASSERT_EQ(image->getWidth(), 640);
        ASSERT_EQ(image->getHeight(), 960);
        if (previous) EXPECT_GT(changedShare(*previous, *image), 0.002) << "nothing changed since the shot before";
        previous = image;
    }

    // Each painting tool changed the face (the face's box: x 170..470, rows 150..430 from the top).
    auto face = [&](const std::string& a, const std::string& b) {
        RefPtr<Image> before(Image::create()), after(Image::create());
        EXPECT_TRUE(before->initWithImageFile(dir + "shots/" + a));
        EXPECT_TRUE(after->initWithImageFile(dir + "shots/" + b));
        return changedShare(*before, *after, 170, 150, 300, 280);
    };
    EXPECT_GT(face("04_lens_on.png", "05_blusher.png"), 0.005) << "the blusher";
    EXPECT_GT(face("05_blusher.png", "06_eyeliner.png"), 0.0005) << "the eyeliner";
    EXPECT_GT(face("06_eyeliner.png", "07_eye_shadow.png"), 0.005) << "the eye shadow";
    EXPECT_GT(face("08_lash_colours.png", "09_lashes.png"), 0.001) << "the lashes";
    EXPECT_GT(face("10_brow.png", "11_lip_liner.png"), 0.001) << "the lip liner";
    EXPECT_GT(face("11_lip_liner.png", "12_lip_gloss.png"), 0.001) << "the lip gloss";

    std::ifstream in(stats);
    const nlohmann::json figures = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(figures.is_discarded());
    bool sawTable = false;
    for (const auto& screen : figures["scenes"]) sawTable = sawTable || screen["name"] == "MakeUpScene";
    EXPECT_TRUE(sawTable);
}

} // namespace
