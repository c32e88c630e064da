// The button bar over layouts that lack some of its widgets: each step that needs a missing
// widget is left out, and the bar keeps nothing it did not place.
#include "commonlayer/UIButtonLayer.h"
#include "hostbridge/QVTMoreGameButton.h"

#include "support/TestApp.h"

#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// A bar of one home button: no more-games slot, no sound switch, no map button.
const char* kBareBar = R"({"root": {"type": "Node", "name": "bare_bar_root", "children": [
  {"type": "Button", "name": "btn_home", "size": [90, 90], "position": [60, 900],
   "images": {"normal": "studio/studio_ui/popup/btn_yes.png"}}
]}})";

class ButtonBarLayoutTest : public SceneFixture {
protected:
    std::string writeLayout(const std::string& name, const char* text)
    {
        const std::string path = tempDir() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

} // namespace

TEST_F(ButtonBarLayoutTest, BarWithoutAMoreGamesSlotKeepsNoMoreGamesButton)
{
    UIButtonLayer* bar = UIButtonLayer::create(writeLayout("studio/bare_btn.csb", kBareBar));
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    // The frame's autorelease pool has drained: a button nobody added is gone by now.
    stepFrames(2);
    QVTMoreGameButton* more = bar->getMoreGameButton();
    EXPECT_EQ(more, nullptr);
    if (more) {
        // A kept button must be a live one inside the bar.
        EXPECT_NE(more->getParent(), nullptr);
    }
    bar->setMapBtnVisable(false);
    EXPECT_NE(findNode("btn_home"), nullptr);
}
