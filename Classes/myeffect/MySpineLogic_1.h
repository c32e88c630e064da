#pragma once
// The curl chooser: five hair-curl slots of the spa's model, each with a mask picture
// "hair/module_style/<targetPath>/<slot>.png" standing at the slot's bottom-left corner. A
// move dims the curl whose mask is opaque (alpha above 30) under the finger; release over a
// curl reports "logic_done" {tool, slot} and lights it again. Left of x = 320 only the first
// three entries are tried, right of it the last three; the list names "juanfa3_5_1" twice
// (entries 2 and 5), and both share one mask.
//
// The masks are shared by every chooser: each object holds the ones it uses, so destroying one
// chooser never frees a mask under another; the class-wide set is loaded again by the next
// dataRefresh after a chooser went.

#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SkeletonAnimation;
} // namespace engine

class MySpineLogic_1 : public OperateLogic {
public:
    static constexpr int kEntries = 6;
    // checkSlotChoose's answer when no curl is under the point.
    static constexpr int kNone = 6;

    RUNTIME_CREATOR(MySpineLogic_1)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

    int checkSlotChoose(const engine::Vec2& q) const;

    // Mask replacement (the image is retained): entries 2 and 5 share theirs.
    void changeImageDataIndex(int index, engine::Image* image);
    void changeImageDataName(const std::string& name, engine::Image* image);
    void changeImageDataName_path(const std::string& name, const std::string& path);
    // paths by curl number 1 to 5: entries 0 to 4 take paths 0, 1, 4, 2, 3. Fewer than five
    // paths change nothing (one log line).
    void updataImageDatas(const std::vector<std::string>& paths);

    const std::vector<std::string>& getSlotNames() const { return _slotNames; }
    engine::Image* getMask(int index) const;
    const std::optional<engine::Rect>& getHitBox(int index) const { return _hitBoxes.at(index); }

protected:
    MySpineLogic_1() = default;
    ~MySpineLogic_1() override;

private:
    // This object's and the class-wide entry take the image (shared entries both).
    void setEntry(int index, engine::Image* image);
    void setSlotColour(int index, float r, float g, float b, float a);

    engine::SkeletonAnimation* _skeleton = nullptr;
    std::vector<std::string> _slotNames;
    std::array<engine::Image*, kEntries> _masks{}; // retained
    std::array<std::optional<engine::Rect>, kEntries> _hitBoxes;
};
