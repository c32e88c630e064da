// Bones: bind pose plus animation pose, and the display list drawn as armature children.
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Combines a bone's bind pose with the offsets in _tween and hands the result to the node it
// currently shows. updatePose must run for a parent before its children, since it multiplies by
// the parent's stored matrix, and updateDisplay after it, since it pushes that stored matrix into
// the display. _displayIndex is -1 or a valid position in _displays, and a shown node is detached
// before it is replaced or removed.
constexpr const char* kTag = "armature";
} // namespace

Bone* Bone::create(const BoneData* data, Armature* armature)
{
    Bone* bone = new Bone();
    return autoreleaseOrDelete(bone, bone->initWithData(data, armature));
}

bool Bone::initWithData(const BoneData* data, Armature* armature)
{
    if (!data || !Node::init()) return false;
    _data = data;
    _armature = armature;
    _zOrder = data->zOrder;
    setName(data->name);
    // The bone hangs off the armature for world transforms without being one of its
    // children: only its display is drawn.
    Node::setParent(armature);
    return true;
}

Bone::~Bone()
{
    // Displays may be held elsewhere and outlive the bone, so their skins must drop the pointer
    // back to it.
    for (Node* display : _displays) {
        if (Skin* skin = dynamic_cast<Skin*>(display)) skin->setBone(nullptr);
    }
}

void Bone::addDisplay(Node* display, int index)
{
    if (!display) {
        LOGW(kTag, "armature: bone \"%s\": null display ignored", getName().c_str());
        return;
    }
    // Leaving the old parent may drop the last other reference; this one bridges the gap until
    // _displays holds the node.
    display->retain();
    if (Node* parent = display->getParent(); parent && parent != _armature) {
        parent->removeChild(display, false);
    }
    if (Skin* skin = dynamic_cast<Skin*>(display)) skin->setBone(this);
    // Until setBlendFunc has been called, an added sprite keeps its own blending.
    if (_blendSet) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(display)) sprite->setBlendFunc(_blend);
    }
    if (index < 0 || index >= static_cast<int>(_displays.size())) {
        _displays.pushBack(display);
    } else {
        Node* old = _displays.at(static_cast<size_t>(index));
        bool shown = index == _displayIndex;
        // Detached while the list still holds it; erasing first could leave a dangling pointer
        // here.
        if (shown) detachDisplay(old);
        _displays.erase(static_cast<size_t>(index));
        _displays.insert(static_cast<size_t>(index), display);
        if (shown) attachDisplay(display);
    }
    display->release();
}

void Bone::removeDisplay(int index)
{
    if (index < 0 || index >= static_cast<int>(_displays.size())) return;
    if (index == _displayIndex) {
        detachDisplay(_displays.at(static_cast<size_t>(index)));
        _displayIndex = -1;
    } else if (index < _displayIndex) {
        // With display 2 shown, removing 0 moves that node to position 1; the index follows and
        // the node stays attached.
        --_displayIndex;
    }
    _displays.erase(static_cast<size_t>(index));
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    if (index < -1 || index >= static_cast<int>(_displays.size())) {
        LOGW(kTag, "armature: bone \"%s\": display index %d out of range (%zu displays)",
             getName().c_str(), index, _displays.size());
        return;
    }
    if (index == _displayIndex && !force) return;
    // getDisplayRenderNode reads _displayIndex, so the old node has to be detached before the
    // index moves.
    if (Node* current = getDisplayRenderNode()) detachDisplay(current);
    _displayIndex = index;
    if (Node* next = getDisplayRenderNode()) attachDisplay(next);
}

void Bone::changeDisplayWithName(const std::string& name, bool force)
{
    // The position in the file's records is used as the index into the node list, hence both
    // bounds. The first match wins.
    for (size_t i = 0; i < _data->displays.size() && i < _displays.size(); ++i) {
        if (_data->displays[i].name == name) {
            changeDisplayWithIndex(static_cast<int>(i), force);
            return;
        }
    }
    LOGW(kTag, "armature: bone \"%s\" has no display named \"%s\"", getName().c_str(), name.c_str());
}

Node* Bone::getDisplayRenderNode() const
{
    return _displayIndex >= 0 ? _displays.at(static_cast<size_t>(_displayIndex)) : nullptr;
}

void Bone::setBlendFunc(const BlendFunc& blend)
{
    _blend = blend;
    _blendSet = true;
    for (Node* display : _displays) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(display)) sprite->setBlendFunc(blend);
    }
}

void Bone::setFrameZOrder(int z, bool fromFrame)
{
    int next = fromFrame ? z : _data->zOrder;
    if (next == _zOrder) return;
    // Stored even while nothing is shown; attachDisplay passes it on when a node is added later.
    _zOrder = next;
    Node* display = getDisplayRenderNode();
    if (display && _armature && display->getParent() == _armature) {
        _armature->reorderChild(display, _zOrder);
    }
}

void Bone::updatePose()
{
    // A copy of the transform part, so the file's data stays untouched. Bind x 10 with an offset
    // of 5 gives 15; bind scale 2 with a factor of 0.5 gives 1.
    TransformData local = *_data;
    local.x += _tween.x;
    local.y += _tween.y;
    local.skewX += _tween.skewX;
    local.skewY += _tween.skewY;
    local.scaleX *= _tween.scaleX;
    local.scaleY *= _tween.scaleY;
    Mat4 m = local.toMatrix();
    _armatureTransform = _parentBone ? _parentBone->_armatureTransform * m : m;
}

// Displays keep their own transform (the skin record, or whatever the game gave the node)
// inside the bone's space. A node composes its additional transform before its own, so the
// bone's transform is conjugated into that slot: own * (own^-1 * bone * own) = bone * own.
void Bone::updateDisplay()
{
    Node* display = getDisplayRenderNode();
    if (!display) return;
    // The previous update's extra transform has to go first, or it would be part of own and be
    // applied again.
    display->setAdditionalTransform(nullptr);
    Mat4 own = display->getNodeToParentTransform();
    bool invertible = false;
    Mat4 inverse = own.getInversed(&invertible);
    // own has no inverse when, say, one of its scales is 0; the bone's matrix is then passed
    // unchanged.
    Mat4 extra = invertible ? inverse * _armatureTransform * own : _armatureTransform;
    display->setAdditionalTransform(&extra);
    if (_colorFromFrames) {
        display->setOpacity(_tween.color.a);
        display->setColor(Color3B(_tween.color.r, _tween.color.g, _tween.color.b));
    }
}

void Bone::attachDisplay(Node* display)
{
    if (!display || !_armature) return;
    if (display->getParent() != _armature) _armature->addChild(display, _zOrder);
    // Applied at once, so a newly shown node has the bone's pose without waiting for the next
    // update.
    updateDisplay();
}

void Bone::detachDisplay(Node* display)
{
    // A node that has since moved to another parent is left there.
    if (display && _armature && display->getParent() == _armature) {
        _armature->removeChild(display, false);
    }
}

} // namespace engine
