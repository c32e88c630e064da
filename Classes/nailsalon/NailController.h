#pragma once
// The keeper of the nail salon's five nails while the salon is open: the one entry point
// through which both salon screens change a nail (named by its finger type), apply-to-all, and
// the nails' pictures for the hand. Holds a reference to every nail it keeps.

#include "nailsalon/FingerLayer.h"
#include "util/SingleTon.h"

#include "engine/base/Color.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

class NailController : public SingleTon<NailController> {
public:
    ~NailController() override;
    virtual std::string getCurFile() const { return _curFile; }
    virtual void setCurFile(const std::string& path) { _curFile = path; }

    // The five nails, types 0..4 in that order, in place of any kept before.
    void loadData();
    // Every nail leaves its parent and is let go; the list is empty afterwards.
    void clearData();
    // Every nail leaves its parent without cleanup, so that its running actions (hints, drops,
    // deletions) pause and go on when it is shown again.
    void detachFingerLayers();

    // The first nail of that type, made (and kept) when there is none. Null, with a log line,
    // for a type that names no finger.
    FingerLayer* findFingerLayer(FingerLayer::FingerType type);
    FingerLayer* getFingerLayerByType(FingerLayer::FingerType type) { return findFingerLayer(type); }
    const std::vector<FingerLayer*>& getFingerLayers() const { return _fingers; }

    void setPaintEnable(FingerLayer::FingerType type, bool enable);
    void setFingerUseBrush(FingerLayer::FingerType type, const std::string& path);
    void setFingerUseTargetColor(FingerLayer::FingerType type, const engine::Color4B& colour);
    void setFingerStickerScribble(FingerLayer::FingerType type, const std::string& path);
    void setFingerStickerSkin(FingerLayer::FingerType type, const std::string& path);
    void addFingerGem(FingerLayer::FingerType type, const std::string& path);
    void addFingerDecorate(FingerLayer::FingerType type, const std::string& path);
    engine::RenderTexture* renderDesignNail(FingerLayer::FingerType type);

    void setFingersStencil(const std::string& path);
    void setFingersSkin(const std::string& path);
    void setFingerHighLight(const std::string& path);

    // Copies that nail's polish, sticker, decorations and gems onto every other nail.
    void applyToAllNail(FingerLayer::FingerType type);
    // Every nail's picture, the first one per type.
    std::map<FingerLayer::FingerType, engine::RenderTexture*> renderAllDesignNail();

private:
    friend class SingleTon<NailController>;
    NailController() = default;

    std::vector<FingerLayer*> _fingers; // each retained
    std::string _curFile;
};
