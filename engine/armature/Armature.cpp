// Armatures: bones built from the file's data, displays made from their display lists.
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TransformedBounds.h"

#include <functional>

namespace engine {

namespace {
constexpr const char* kTag = "armature";
// Nested armature displays deeper than this are taken for a loop in the data.
constexpr int kMaxNesting = 8;
// Nested armatures one top-level armature may make in all (wide nesting multiplies fast).
constexpr int kMaxNestedArmatures = 256;
// Depth of nested armature displays being built right now; 0 while a top-level armature is made.
int s_nesting = 0;
// Nested armatures the current top-level one may still make, shared by its whole tree.
int s_nestedBudget = 0;
} // namespace

Armature* Armature::create(const std::string& name)
{
    Armature* armature = new Armature();
    return autoreleaseOrDelete(armature, armature->init(name));
}

Armature* Armature::create()
{
    Armature* armature = new Armature();
    return autoreleaseOrDelete(armature, armature->init());
}

bool Armature::init()
{
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _animation = ArmatureAnimation::create(this);
    // create() returns an autoreleased animation; this reference keeps it alive until the
    // destructor releases it.
    _animation->retain();
    return true;
}

bool Armature::init(const std::string& name)
{
    if (!init()) return false;
    setName(name);
    ArmatureFile* file = ArmatureDataManager::getInstance()->getFileForArmature(name);
    if (!file) {
        LOGE(kTag, "armature: no loaded file defines armature \"%s\"", name.c_str());
        // Still a success: the armature has its name and an animation, but _file and _data stay
        // null.
        return true;
    }
    // Refilled for the outermost armature alone. Nested ones arrive here with s_nesting above 0
    // and draw on the same budget.
    if (s_nesting == 0) s_nestedBudget = kMaxNestedArmatures;
    _file = file;
    // _data and the bones' data belong to the file, so it must outlive them.
    _file->retain();
    _data = file->getArmatureData(name);
    _animation->setAnimationData(file->getAnimationData(name));
    buildBones();
    updateBones();
    return true;
}

Armature::~Armature()
{
    // Someone may still hold a bone: leave it standing alone, not pointing into freed bones.
    for (Bone* bone : _bones) {
        bone->_armature = nullptr;
        bone->_parentBone = nullptr;
        bone->Node::setParent(nullptr);
    }
    for (Bone* bone : _bones) bone->_childBones.clear();
    _bones.clear();
    _boneDic.clear();
    if (_animation) {
        // The animation may outlive the armature too; with a null _armature, its play() and
        // applyPose() return early.
        _animation->_armature = nullptr;
        _animation->release();
    }
    if (_file) _file->release();
}

// Works in stages: make the bones, link them to their parents by name, list parents before
// children, then make the displays. Linking waits until the bones all exist, so the data may list
// a child before its parent.
void Armature::buildBones()
{
    const std::string& path = _file->getPath();
    std::vector<Bone*> made;
    for (const BoneData& data : _data->bones) {
        if (_boneDic.at(data.name)) {
            LOGW(kTag, "armature: %s: armature \"%s\" repeats bone \"%s\" (skipped)", path.c_str(),
                 _data->name.c_str(), data.name.c_str());
            continue;
        }
        Bone* bone = Bone::create(&data, this);
        // The bone refers to its BoneData inside the file, so it holds the file as well, in case
        // it outlives the armature.
        bone->_file.reset(_file);
        _boneDic.insert(data.name, bone);
        made.push_back(bone);
    }
    std::vector<Bone*> roots;
    for (Bone* bone : made) {
        const std::string& parentName = bone->getBoneData()->parentName;
        Bone* parent = parentName.empty() ? nullptr : _boneDic.at(parentName);
        if (!parentName.empty() && !parent) {
            LOGW(kTag, "armature: %s: bone \"%s\" names a missing parent \"%s\" (placed at the root)",
                 path.c_str(), bone->getName().c_str(), parentName.c_str());
        }
        // A bone that names itself as its parent is placed at the root.
        if (parent && parent != bone) {
            bone->_parentBone = parent;
            parent->_childBones.pushBack(bone);
        } else {
            roots.push_back(bone);
        }
    }
    // Parents first, so one pass over the list poses every bone.
    std::function<void(Bone*)> add = [&](Bone* bone) {
        // Ends the recursion when a parent loop leads back to a bone already listed.
        if (_bones.contains(bone)) return;
        _bones.pushBack(bone);
        for (Bone* child : bone->_childBones) add(child);
    };
    for (Bone* root : roots) add(root);
    for (Bone* bone : made) {
        // What is left cannot be reached from a root. If A and B name each other as parent, A is
        // cut loose from B and listed first, then B follows as its child.
        if (_bones.contains(bone)) continue;
        LOGW(kTag, "armature: %s: bone \"%s\" is in a parent loop (placed at the root)", path.c_str(),
             bone->getName().c_str());
        if (bone->_parentBone) bone->_parentBone->_childBones.eraseObject(bone);
        bone->_parentBone = nullptr;
        add(bone);
    }
    for (Bone* bone : _bones) {
        for (const DisplayData& display : bone->getBoneData()->displays) {
            bone->addDisplay(makeDisplay(display, *bone->getBoneData()), -1);
        }
        // Starts with the first display, or with none (-1) if the list is empty.
        bone->changeDisplayWithIndex(bone->getDisplayList().empty() ? -1 : 0, true);
    }
}

// A missing picture, particle file or nested armature still yields an empty skin or node, so the
// display indices used by key frames keep their meaning.
Node* Armature::makeDisplay(const DisplayData& display, const BoneData& bone)
{
    const std::string& path = _file->getPath();
    Node* node = nullptr;
    switch (display.type) {
    case DisplayType::Sprite: {
        Skin* skin = Skin::createWithSpriteFrameName(display.name);
        if (!skin) {
            LOGW(kTag, "armature: %s: bone \"%s\": sprite frame \"%s\" not found", path.c_str(),
                 bone.name.c_str(), display.name.c_str());
            skin = Skin::create();
        }
        // The texture data of the picture (named without the extension) gives its pivot.
        std::string stem = display.name.substr(0, display.name.find_last_of('.'));
        // Just the last extension is cut: "a.b.png" looks up "a.b", and a name without a dot is
        // used whole. If there is no texture data, the skin keeps the anchor it was created with.
        if (const TextureData* texture = _file->getTextureData(stem)) {
            skin->setAnchorPoint(Vec2(texture->pivotX, texture->pivotY));
        }
        skin->setSkinData(display.skinData);
        // The skin keeps the skin data itself; the other kinds of display get it through
        // applyTransform() at the end.
        return skin;
    }
    case DisplayType::Armature:
        // Depth stops an armature that contains itself, and the budget stops wide trees: ten
        // nested displays per armature would already make 1110 armatures in three levels.
        if (s_nesting < kMaxNesting && s_nestedBudget > 0) {
            --s_nestedBudget;
            ++s_nesting;
            node = Armature::create(display.name);
            --s_nesting;
        } else {
            LOGW(kTag, "armature: %s: bone \"%s\": armature \"%s\" nests too deep", path.c_str(),
                 bone.name.c_str(), display.name.c_str());
        }
        break;
    case DisplayType::Particle: {
        // Keeps the last slash: "ui/hero.ExportJson" gives "ui/". With no slash, npos + 1 wraps to
        // 0 and the folder is empty. A particle file beside the armature's file is preferred to
        // the bare name.
        std::string folder = path.substr(0, path.find_last_of('/') + 1);
        std::string plist = FileUtils::getInstance()->isFileExist(folder + display.name)
                                ? folder + display.name
                                : display.name;
        node = ParticleSystemQuad::create(plist);
        if (!node) {
            LOGW(kTag, "armature: %s: bone \"%s\": particle \"%s\" not loaded", path.c_str(),
                 bone.name.c_str(), display.name.c_str());
        }
        break;
    }
    }
    if (!node) node = Node::create();
    Skin::applyTransform(node, display.skinData);
    return node;
}

Bone* Armature::getBone(const std::string& name) const { return _boneDic.at(name); }

void Armature::updateBones()
{
    // The bones are all posed before the first display is updated, so no display is placed from a
    // half-updated chain.
    for (Bone* bone : _bones) bone->updatePose();
    for (Bone* bone : _bones) bone->updateDisplay();
}

void Armature::update(float dt)
{
    retain(); // a movement callback may drop the last other reference
    _animation->update(dt);
    release();
}

void Armature::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void Armature::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // The game may have moved a display since the last pose; refold the bone transforms.
    for (Bone* bone : _bones) bone->updateDisplay();
    Node::visit(renderer, parentTransform, parentFlags);
}

Rect Armature::getBoundingBox() const
{
    if (_children.empty()) return Node::getBoundingBox();
    const Mat4 t = getNodeToParentTransform();
    Rect bounds;
    bool first = true;
    for (Node* child : _children) {
        const Rect box = transformedBounds(t, child->getBoundingBox());
        // The first box is taken as it is, since uniting it with the empty starting Rect could
        // pull the origin into the result.
        bounds = first ? box : bounds.unionWithRect(box);
        first = false;
    }
    return bounds;
}

} // namespace engine
