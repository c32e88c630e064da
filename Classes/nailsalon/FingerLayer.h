#pragma once
// One nail of the nail salon: a full-screen transparent layer with a big finger whose nail
// shows what the player put on it. The nail outline (the stencil) clips the polish (a shape
// canvas painted by touch), the sticker, the shadow, the decorations and the gems; the
// remover bottle's cotton wipes polish off; a particle follows the painting finger. The keeper
// (NailController) owns the five nails; the design screen shows one and drives it.

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace engine {
class ClippingNode;
class Event;
class ParticleSystem;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
} // namespace engine

class NailDecoSprite;
class ScribbleShapeNode;

class FingerLayer : public engine::LayerColor {
public:
    // 0..4: the fingers, whose hand bones are "f_nail_1".."f_nail_5"; 5: none (or all nails).
    enum FingerType { kFinger1 = 0, kFinger2, kFinger3, kFinger4, kFinger5, kFingerNone };

    static constexpr int kStencilTag = 4387;
    static constexpr int kScribbleTipsTag = 11231;
    static constexpr int kTopZOrder = 65534;

    // Cleared by the first gem or decoration dropped on any nail: the zoom hint shows once a
    // process.
    static bool _bFirstTips;

    static FingerLayer* create(FingerType type);
    virtual bool initWithFingerType(FingerType type);

    virtual bool getPaintEnable() const { return _paintEnable; }
    virtual void setPaintEnable(bool enable) { _paintEnable = enable; }
    virtual engine::ClippingNode* getClipingNode() const { return _clippingNode; }
    virtual void setClipingNode(engine::ClippingNode* node) { _clippingNode = node; }
    virtual ScribbleShapeNode* getScribbleShapeNode() const { return _scribbleShapeNode; }
    virtual void setScribbleShapeNode(ScribbleShapeNode* node) { _scribbleShapeNode = node; }
    virtual engine::Sprite* getSticker() const { return _sticker; }
    virtual void setSticker(engine::Sprite* sticker) { _sticker = sticker; }
    virtual engine::LayerColor* getDecorateLayer() const { return _decorateLayer; }
    virtual void setDecorateLayer(engine::LayerColor* layer) { _decorateLayer = layer; }
    virtual engine::LayerColor* getGemLayer() const { return _gemLayer; }
    virtual void setGemLayer(engine::LayerColor* layer) { _gemLayer = layer; }
    virtual engine::Sprite* getHightLight() const { return _hightLight; }
    virtual void setHightLight(engine::Sprite* sprite) { _hightLight = sprite; }
    virtual ScribbleShapeNode* getStickerScribble() const { return _stickerScribble; }
    virtual void setStickerScribble(ScribbleShapeNode* node) { _stickerScribble = node; }

    FingerType getFingerType() const { return _fingerType; }
    engine::Sprite* getFinger() const { return _finger; }
    engine::LayerColor* getNailLayer() const { return _nailLayer; }
    engine::Sprite* getRemover() const { return _remover; }
    engine::Sprite* getCotton() const { return _cotton; }
    engine::ParticleSystem* getTouchParticle() const { return _particle; }
    const std::string& getBrushPath() const { return _brushPath; }
    // The area decorations must overlap to stay: the current stencil's box, in world
    // coordinates as the nail stands now.
    engine::Rect getActiveRect() const;

    void setFingerSkin(const std::string& path);
    void setFingerStencil(const std::string& path);
    void setFingerHighLight(const std::string&) {}
    void setUseBrush(const std::string& path);
    void setUseTargetColor(const engine::Color4B& colour);
    void setStickerScribble(const std::string& path);
    void setStickerSkin(const std::string& path);
    void addGem(const std::string& path);
    void addDecorate(const std::string& path);
    void deleteSprite(engine::Ref* object);
    // The nail layer rendered into a new (autoreleased) picture: stencil base, polish, sticker,
    // shadow, decorations and gems, clipped to the outline. Null when no texture can be made.
    engine::RenderTexture* renderDesignNail();

    // Copying another nail's design (apply to all).
    void changeScribbleNodeSkin(ScribbleShapeNode* source);
    void changeStickerSkin(engine::Sprite* source);
    void changeDecorates(const engine::Vector<engine::Node*>& nodes);
    void changeGems(const engine::Vector<engine::Node*>& nodes);
    void changeStickerScribbleSkin(ScribbleShapeNode*) {}

    void clearData();
    void showScribbleTips();
    // The cotton's eraser, and the polish brush (with the last colour or pattern) back.
    void setRemover();
    void backRemover();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onEnter() override { LayerColor::onEnter(); }
    void onExit() override { LayerColor::onExit(); }

protected:
    FingerLayer() = default;
    ~FingerLayer() override;

private:
    // The polish target that the cotton's release puts back.
    struct PolishTarget {
        bool pattern = false;
        engine::Color4F colour{0.f, 0.f, 0.f, 0.f};
        std::string patternPath;
    };

    void initFinger();
    void initRemover();
    void applyPolishTarget();
    void moveParticle(const engine::Vec2& worldPoint);
    // A new decoration of `path` with this nail's area, limits, delete callback and touch on.
    NailDecoSprite* makeDecoration(const std::string& path);
    void dropDecoration(NailDecoSprite* deco, engine::LayerColor* layer, const engine::Vec2& start,
                        const engine::Vec2& target);
    void showZoomTips(NailDecoSprite* deco);
    void copyDecorations(engine::LayerColor* layer, const engine::Vector<engine::Node*>& nodes);

    bool _paintEnable = false;
    FingerType _fingerType = kFingerNone;
    engine::Size _visibleSize;
    engine::Sprite* _finger = nullptr;
    engine::LayerColor* _nailLayer = nullptr;
    engine::ClippingNode* _clippingNode = nullptr;
    ScribbleShapeNode* _scribbleShapeNode = nullptr;
    engine::Sprite* _sticker = nullptr;
    engine::LayerColor* _decorateLayer = nullptr;
    engine::LayerColor* _gemLayer = nullptr;
    engine::Sprite* _hightLight = nullptr;
    ScribbleShapeNode* _stickerScribble = nullptr;
    // The stencil's box in this layer's own space (it follows the nail wherever it is shown).
    engine::Rect _activeRect;
    std::string _brushPath;
    engine::ParticleSystem* _particle = nullptr;
    engine::Sprite* _remover = nullptr;
    engine::Sprite* _cotton = nullptr;
    PolishTarget _polishTarget;
    bool _zoomFileLoaded = false;
};
