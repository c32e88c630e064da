/*
 * Keeps the nails alive between screens and passes design changes on to them. Calls for one finger
 * go through findFingerLayer, which makes a missing nail on demand, while calls for all fingers
 * walk `_fingers` and reach only nails that already exist. The list holds a reference of its own
 * to each nail, so a nail can leave the scene and return with its design until clearData gives it
 * up.
 */
#include "nailsalon/NailController.h"

#include "component/scribble/ScribbleShapeNode.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kTag = "NailController";
}

NailController::~NailController()
{
    // At process exit the engine may already be gone: the nails are only forgotten.
    _fingers.clear();
}

// Old nails go first, so loading again starts five fresh designs. A nail that fails is left out of
// the list, and findFingerLayer tries to make it again when it is asked for.
void NailController::loadData()
{
    clearData();
    for (int type = FingerLayer::kFinger1; type <= FingerLayer::kFinger5; ++type) {
        if (FingerLayer* nail = FingerLayer::create(FingerLayer::FingerType(type))) {
            nail->retain();
            _fingers.push_back(nail);
        } else {
            LOGE(kTag, "NailController: nail %d could not be made", type);
        }
    }
}

// Gives up both references, the parent's and the list's. Pointers obtained earlier from
// findFingerLayer must not be used afterwards.
void NailController::clearData()
{
    for (FingerLayer* nail : _fingers) {
        nail->removeFromParent();
        nail->release();
    }
    _fingers.clear();
}

void NailController::detachFingerLayers()
{
    // Passing false leaves the nails' actions and callbacks in place, so they can be added to
    // another screen; the list's reference keeps them alive meanwhile.
    for (FingerLayer* nail : _fingers) nail->removeFromParentAndCleanup(false);
}

// Searches by type and not by index, because a nail made on demand is appended and the list may be
// out of finger order. kFingerNone (5) is out of range and gives null, which turns the setters
// below into no-ops.
FingerLayer* NailController::findFingerLayer(FingerLayer::FingerType type)
{
    if (type < FingerLayer::kFinger1 || type > FingerLayer::kFinger5) {
        LOGW(kTag, "NailController: no nail of type %d (fingers are 0 to 4)", int(type));
        return nullptr;
    }
    for (FingerLayer* nail : _fingers) {
        if (nail->getFingerType() == type) return nail;
    }
    FingerLayer* nail = FingerLayer::create(type);
    if (!nail) {
        LOGE(kTag, "NailController: nail %d could not be made", int(type));
        return nullptr;
    }
    // create returns an autoreleased nail, so without this the pointer in the list would dangle
    // once the pool is drained.
    nail->retain();
    _fingers.push_back(nail);
    return nail;
}

void NailController::setPaintEnable(FingerLayer::FingerType type, bool enable)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->setPaintEnable(enable);
}

void NailController::setFingerUseBrush(FingerLayer::FingerType type, const std::string& path)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->setUseBrush(path);
}

void NailController::setFingerUseTargetColor(FingerLayer::FingerType type, const Color4B& colour)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->setUseTargetColor(colour);
}

void NailController::setFingerStickerScribble(FingerLayer::FingerType type, const std::string& path)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->setStickerScribble(path);
}

void NailController::setFingerStickerSkin(FingerLayer::FingerType type, const std::string& path)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->setStickerSkin(path);
}

void NailController::addFingerGem(FingerLayer::FingerType type, const std::string& path)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->addGem(path);
}

void NailController::addFingerDecorate(FingerLayer::FingerType type, const std::string& path)
{
    if (FingerLayer* nail = findFingerLayer(type)) nail->addDecorate(path);
}

RenderTexture* NailController::renderDesignNail(FingerLayer::FingerType type)
{
    FingerLayer* nail = findFingerLayer(type);
    return nail ? nail->renderDesignNail() : nullptr;
}

// Nails made later by findFingerLayer do not get this form; they start with the default stencil.
void NailController::setFingersStencil(const std::string& path)
{
    for (FingerLayer* nail : _fingers) nail->setFingerStencil(path);
}

void NailController::setFingersSkin(const std::string& path)
{
    for (FingerLayer* nail : _fingers) nail->setFingerSkin(path);
}

void NailController::setFingerHighLight(const std::string& path)
{
    for (FingerLayer* nail : _fingers) nail->setFingerHighLight(path);
}

// Copies polish, sticker, decorations and gems to the other nails. Skin, nail form and chosen
// brush are not copied. The source is looked up before the loop because the lookup may append to
// `_fingers`, which would upset a running iteration.
void NailController::applyToAllNail(FingerLayer::FingerType type)
{
    FingerLayer* source = findFingerLayer(type);
    if (!source) return;
    // Taken before any nail changes.
    ScribbleShapeNode* canvas = source->getScribbleShapeNode();
    Sprite* sticker = source->getSticker();
    const Vector<Node*> decorations = source->getDecorateLayer()->getChildren();
    const Vector<Node*> gems = source->getGemLayer()->getChildren();
    for (FingerLayer* nail : _fingers) {
        // The source must be skipped: copying onto itself would first empty its own layers.
        if (nail->getFingerType() == source->getFingerType()) continue;
        nail->changeScribbleNodeSkin(canvas);
        nail->changeStickerSkin(sticker);
        nail->changeDecorates(decorations);
        nail->changeGems(gems);
    }
}

// Nails whose picture fails are left out, so callers should look a finger up and not count on five
// entries. The pictures are autoreleased and must be retained to be kept.
std::map<FingerLayer::FingerType, RenderTexture*> NailController::renderAllDesignNail()
{
    std::map<FingerLayer::FingerType, RenderTexture*> pictures;
    for (FingerLayer* nail : _fingers) {
        RenderTexture* picture = nail->renderDesignNail();
        if (picture) pictures.emplace(nail->getFingerType(), picture);
    }
    return pictures;
}
