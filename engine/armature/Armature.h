#pragma once
// A bone-armature node made by name from the loaded .ExportJson files: bones in their bind
// pose right after creation, each showing its display as a child of the armature, and an
// ArmatureAnimation that plays the file's movements. Holds its file by reference, so the file
// can be unloaded while the armature lives.

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Armature : public Node {
public:
    // An armature that is not loaded logs one line and gives an empty armature (no bones),
    // so a screen whose file is missing still runs.
    static Armature* create(const std::string& name);
    static Armature* create();
    virtual bool init(const std::string& name);
    bool init() override;

    Bone* getBone(const std::string& name) const;
    // Every bone by name.
    const Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    // Every bone, parents before children.
    const Vector<Bone*>& getBones() const { return _bones; }
    ArmatureAnimation* getAnimation() const { return _animation; }
    const ArmatureData* getArmatureData() const { return _data; }
    ArmatureFile* getArmatureFile() const { return _file; }

    // Recomputes every bone's transform and pushes it into the displays.
    void updateBones();

    void update(float dt) override;
    void onEnter() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // The union of the displays' boxes, in the parent's space.
    Rect getBoundingBox() const override;

protected:
    Armature() = default;
    ~Armature() override;

private:
    void buildBones();
    Node* makeDisplay(const DisplayData& display, const BoneData& bone);

    ArmatureFile* _file = nullptr;
    const ArmatureData* _data = nullptr;
    Map<std::string, Bone*> _boneDic;
    Vector<Bone*> _bones;
    ArmatureAnimation* _animation = nullptr;
};

} // namespace engine
