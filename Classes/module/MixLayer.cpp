/*
 * Fills a layout's level nodes with tools read from a table and changes how single bones of the
 * armature model look. loadTools walks the table once and records the levels it finds and the
 * tools it places; the level queries then work on the level list alone. Both changeBoneSkin
 * overloads pass skinBone a function that makes the picture path, so the walk over a bone's
 * displays exists once. The model has to be set before loadTools, because each placed tool's logic
 * data takes the pointer held at that moment.
 */
#include "module/MixLayer.h"

#include "component/runtimetool/CSVParse.h"
#include "component/runtimetool/MixToolBean.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolTableLoader.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"

using namespace engine;

namespace {
const char* kTag = "MixLayer";
}

void MixLayer::loadTools(const std::string& csvPath)
{
    CSVParse* table = CSVParse::create(csvPath);
    if (!table) {
        LOGE(kTag, "==== csv file is wrong ====");
        return;
    }
    std::string levelName;
    Node* level = nullptr;
    int placeholder = 0;
    ToolManager* manager = ToolManager::getInstance();
    for (int row = 1; row < table->getRows(); ++row) {
        auto cell = [&](const char* column) { return table->getDatas(row, column); };
        Tool* tool = ToolTableLoader::createTool(*table, row);
        // Leaving here keeps the level and placeholder counters as they were, so the next row
        // takes the spot this row would have had.
        if (!tool) continue; // logged by Tool

        const std::string name = cell("level");
        // A level that was not found is looked up again on each of its rows. Each switch to a
        // level that exists appends to _levels, even if it is there already: rows naming A, A, B,
        // A give the list A, B, A, and the last A is level 3 for getTool.
        if (name != levelName || !level) {
            levelName = name;
            level = getRootNode() ? ui::Helper::seekNodeByName(getRootNode(), name) : nullptr;
            placeholder = 0;
            if (level) _levels.pushBack(level);
        } else {
            ++placeholder;
        }
        if (!level) {
            LOGE(kTag, "MixLayer: %s row %d names level \"%s\", which the layout lacks; row skipped",
                 csvPath.c_str(), row, name.c_str());
            continue;
        }
        // The placeholders are the level's own children; the tools put there are not.
        std::vector<Node*> spots;
        for (Node* child : level->getChildren()) {
            if (!dynamic_cast<Tool*>(child)) spots.push_back(child);
        }
        // The counter also advances for rows that end here. With two spots, the third consecutive
        // row of a level has placeholder 2 and is skipped before its tool joins any node.
        if (placeholder >= static_cast<int>(spots.size())) {
            LOGE(kTag, "MixLayer: %s row %d: level \"%s\" has no placeholder %d; row skipped", csvPath.c_str(),
                 row, name.c_str(), placeholder);
            continue;
        }
        Node* spot = spots[placeholder];
        // The tool joins the level first, so the manager registers it in the scene.
        spot->setVisible(false);
        tool->setPosition(spot->getPosition());
        // The row number becomes the tag, which is the key getTool searches by. The spot's
        // position can be copied unchanged because tool and spot share the same parent.
        level->addChild(tool, 0, row);
        manager->registerTool(tool);

        MixToolBean bean;
        bean.target = _model;
        bean.particle = cell("particle");
        bean.boneName = cell("boneName");
        bean.soundLoop = cell("soundLoop");
        bean.soundClick = cell("soundClick");
        bean.animationName = cell("animationName");
        bean.changeBoneName = cell("changeBoneName");
        tool->setLogicData(bean);
        _tools.pushBack(tool);
    }
}

Tool* MixLayer::getTool(int level, int tag) const
{
    if (level < 1 || level > static_cast<int>(_levels.size())) return nullptr;
    return dynamic_cast<Tool*>(_levels.at(level - 1)->getChildByTag(tag));
}

bool MixLayer::toolIsInLevel(Tool* tool, int level) const
{
    if (!tool || level < 1 || level > static_cast<int>(_levels.size())) return false;
    // Only direct children count, so a tool moved to another parent belongs to no level.
    return tool->getParent() == _levels.at(level - 1);
}

int MixLayer::getToolLevelIndex(Tool* tool) const
{
    // Searching upwards makes the lower position win when the same node is in the list twice.
    for (int i = 1; i <= static_cast<int>(_levels.size()); ++i) {
        if (toolIsInLevel(tool, i)) return i;
    }
    return 0;
}

void MixLayer::skinBone(const std::string& boneName, const std::function<std::string(int)>& pathOf,
                        const std::string& fallback)
{
    if (!_model) {
        LOGE(kTag, "模特未初始化...");
        return;
    }
    Bone* bone = _model->getBone(boneName);
    if (!bone) return;
    const Vector<Node*>& displays = bone->getDisplayList();
    const auto& data = bone->getBoneData()->displays;
    for (int n = 0; n < static_cast<int>(displays.size()); ++n) {
        Node* display = displays.at(n);
        // The armature data's name decides whether a display is skinned; the node's own name is
        // asked only for displays beyond the end of that data. An empty name leaves the display
        // untouched.
        const std::string name = n < static_cast<int>(data.size()) ? data[n].name : display->getName();
        if (name.empty()) continue;
        std::string path = pathOf(n);
        Sprite* picture = Sprite::create(path);
        // An empty fallback means there is no second try, as in the overload that takes one image
        // path.
        if (!picture && !fallback.empty()) {
            path = fallback;
            picture = Sprite::create(path);
        }
        display->setName(path);
        // Only Skin displays take the new frame; displays of other kinds just get the path as
        // their name.
        if (auto* skin = dynamic_cast<Skin*>(display); skin && picture) skin->setSpriteFrame(picture->getSpriteFrame());
    }
}

void MixLayer::changeBoneSkin(const std::string& boneName, long index)
{
    const std::string root = getMixRootPath() + "/" + boneName + "/" + std::to_string(index);
    // For bone "cup" and index 3 under the default root, the first display tries
    // "content/mix/cup/3_1.png", then "content/mix/cup/3.png". Capturing root by reference works
    // because skinBone calls the function only before it returns.
    skinBone(boneName, [&root](int n) { return root + "_" + std::to_string(n + 1) + ".png"; }, root + ".png");
}

void MixLayer::changeBoneSkin(const std::string& boneName, const std::string& imagePath)
{
    skinBone(boneName, [&imagePath](int) { return imagePath; }, "");
}

void MixLayer::changeBoneSkinWithList(const std::vector<std::string>& names, long index)
{
    for (const std::string& name : names) changeBoneSkin(name, index);
}

void MixLayer::showBone(const std::string& boneName)
{
    if (!_model) {
        LOGE(kTag, "模特未初始化...");
        return;
    }
    if (Bone* bone = _model->getBone(boneName)) {
        // Opacity is set on the display the bone is rendering now, not on its whole display list.
        // A bone the model lacks is ignored without a log line.
        if (Node* display = bone->getDisplayRenderNode()) display->setOpacity(255);
    }
}

void MixLayer::hideBone(const std::string& boneName)
{
    if (!_model) {
        LOGE(kTag, "模特未初始化...");
        return;
    }
    if (Bone* bone = _model->getBone(boneName)) {
        if (Node* display = bone->getDisplayRenderNode()) display->setOpacity(0);
    }
}
