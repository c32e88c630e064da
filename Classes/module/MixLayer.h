#pragma once
// The base of a tool screen without a pager: its layout holds "level" nodes whose hidden
// children are placeholders, and the tools of a CSV tool table are put one by one on those
// placeholders (the table's level column names the level node; consecutive rows of one level
// take its placeholders 0, 1, ...; a level named again after another starts at 0 again). It
// finds tools by level and table row, and re-skins or shows and hides the bones of an armature
// model.

#include "module/ToolScreenLayer.h"

#include "engine/base/Vector.h"

#include <functional>
#include <string>
#include <vector>

class Tool;

namespace engine {
class Armature;
} // namespace engine

class MixLayer : public ToolScreenLayer {
public:
    // Loads the table's tools onto the level placeholders (see the header comment).
    void loadTools(const std::string& csvPath);

    // The tool of table row `tag` on the level-th level loaded (1-based); null when none.
    Tool* getTool(int level, int tag) const;
    bool toolIsInLevel(Tool* tool, int level) const;
    // The 1-based position of the first level holding the tool; 0 when none does.
    int getToolLevelIndex(Tool* tool) const;

    // Every named display of the bone shows "<root>/<bone>/<index>_<n>.png" (n from 1), or
    // "<root>/<bone>/<index>.png" when that one does not exist.
    void changeBoneSkin(const std::string& boneName, long index);
    void changeBoneSkin(const std::string& boneName, const std::string& imagePath);
    void changeBoneSkinWithList(const std::vector<std::string>& names, long index);
    void showBone(const std::string& boneName);
    void hideBone(const std::string& boneName);

    const engine::Vector<engine::Node*>& getLevels() const { return _levels; }
    const engine::Vector<Tool*>& getTools() const { return _tools; }
    engine::Armature* getModel() const { return _model; }

protected:
    MixLayer() = default;

    virtual std::string getMixRootPath() { return "content/mix"; }

    engine::Armature* _model = nullptr; // not owned
    engine::Vector<engine::Node*> _levels;
    engine::Vector<Tool*> _tools;

private:
    // Shows `image` (a path) on every named display of the bone; with `fallback`, a missing
    // picture is replaced by it.
    void skinBone(const std::string& boneName, const std::function<std::string(int)>& pathOf,
                  const std::string& fallback);
};
