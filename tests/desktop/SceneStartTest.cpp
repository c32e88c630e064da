// `--scene NAME`: after the launch splash the runner enters the named screen through the
// scene flow (its loading scene, then the screen); a name it does not know stops it.

#include "SceneTable.h"

#include "ProgramRun.h"

#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

class SceneStartTest : public AppFixture {};

TEST_F(SceneStartTest, HomeStartsAtTheHomeScreenThroughTheLoadingScene)
{
    std::string stats = tempDir() + "stats.json";
    std::string err = tempDir() + "stderr.txt";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--scene", "home", "--frames", "5",
                          "--stats", stats},
                         err, tempDir(), tempDir() + "stdout.txt"),
              0)
        << readText(err);
    EXPECT_NE(readText(err).find("Runner: started at the home screen (HomeScene)"),
              std::string::npos)
        << readText(err);
    std::ifstream in(stats);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    std::vector<std::string> order;
    for (const nlohmann::json& scene : doc["scenes"]) {
        order.push_back(scene["name"]);
        if (scene["name"] == "HomeScene") {
            // Once after the splash, once entered by name; the second load waited on the
            // loading scene, and the wait is part of the load.
            ASSERT_EQ(scene["entries"], 2);
            EXPECT_EQ(scene["loading_wait_ms"][0].get<double>(), 0.0);
            EXPECT_GT(scene["loading_wait_ms"][1].get<double>(), 0.0);
            EXPECT_LE(scene["loading_wait_ms"][1].get<double>(),
                      scene["load_ms"][1].get<double>());
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"LaunchScene", "HomeScene", "LoadingScene"}));
}

TEST_F(SceneStartTest, AnUnknownScreenListsTheKnownOnesAndExitsWithTwo)
{
    std::string err = tempDir() + "stderr.txt";
    EXPECT_EQ(runProgram({gameProgram(), "--headless", "--scene", "attic"}, err, tempDir()), 2);
    std::string log = readText(err);
    EXPECT_NE(log.find("no screen 'attic'; the screens are: " + knownSceneNames()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Director"), std::string::npos) << "the game was started: " << log;
}

TEST(SceneTableTest, EveryKnownScreenHasOneEntryAndCanBeFoundByName)
{
    std::set<std::string> names;
    for (const SceneEntry& entry : knownScenes()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        EXPECT_EQ(findScene(entry.name), &entry);
        EXPECT_NE(entry.enter, nullptr);
    }
    EXPECT_TRUE(names.count("home"));
    EXPECT_EQ(findScene(""), nullptr);
    EXPECT_EQ(findScene("Home"), nullptr);
}

} // namespace
