#pragma once
// The make-up logics: the bean's targetPath names a folder of shades, "makeup/<folder>/<n>.png",
// and the scene picks the shade n with updateIndex when the player chooses a colour. Logic_10
// paints the chosen shade into the canvas of the bean's bone; Logic_12 starts its new canvas
// showing the whole first shade.

#include "component/runtimetool/OperateLogic.h"

#include <string>

class ScribbleArmatureNode;

namespace engine {
class Armature;
}

class Logic_MakeUp : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_MakeUp)
    virtual void updateIndex(long index) { _index = index; }
    long getIndex() const { return _index; }

protected:
    Logic_MakeUp() = default;

    long _index = 1;
};

class Logic_10 : public Logic_MakeUp {
public:
    RUNTIME_CREATOR(Logic_10)
    void updateIndex(long index) override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    // The painting fades out while tinting to black over 0.3 s, then the canvas is cleared
    // and shown opaque white again.
    void clearResults() override;

    const std::string& getTargetPath() const { return _targetPath; }
    ScribbleArmatureNode* getCanvas() const { return _canvas; }

protected:
    Logic_10() = default;
    ~Logic_10() override;
    // Whether a new canvas starts showing the whole target.
    virtual bool prefillsNewCanvas() const { return false; }
    // "makeup/<targetPath>/<index>.png".
    void formatTargetPath();
    // The canvas takes the current target at once, when there is one.
    void retarget();

    engine::Armature* _armature = nullptr;
    ScribbleArmatureNode* _canvas = nullptr;
    std::string _targetPath;
};

class Logic_12 : public Logic_10 {
public:
    RUNTIME_CREATOR(Logic_12)

protected:
    Logic_12() = default;
    bool prefillsNewCanvas() const override { return true; }
};
