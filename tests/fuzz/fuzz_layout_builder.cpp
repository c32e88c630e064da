// Feeds arbitrary bytes to the layout reader and builds the node tree it describes (widgets,
// sprites, text, nested layouts, pictures of the asset pack), plays each of its animations
// and draws a few frames: the sizes and numbers of a hostile file reach every widget.
#include "FuzzSupport.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/LayoutReader.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    engine::Scene* stage = fuzz::stage();
    if (!stage) return 0;
    static const bool pack = [] {
        fuzz::usePack();
        return true;
    }();
    (void)pack;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::ui::LayoutData> layout =
        engine::ui::LayoutReader::parse(text, "fuzz.csb");
    if (!layout) return 0;
    engine::Node* root = engine::CSLoader::createNode(*layout, "fuzz.csb");
    if (root) {
        stage->addChild(root);
        if (layout->timeline) {
            auto timeline = std::make_shared<engine::ui::TimelineData>(*layout->timeline);
            for (const auto& animation : timeline->animations) {
                engine::ActionTimeline* action = engine::ActionTimeline::create(timeline);
                root->runAction(action);
                action->play(animation.name, false);
                fuzz::stepFrame();
            }
        }
        fuzz::stepFrame();
        fuzz::stepFrame();
        root->removeFromParent();
    }
    fuzz::drainPool();
    return 0;
}
