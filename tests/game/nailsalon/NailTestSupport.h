#pragma once
// Where a nail stands on the 640 x 960 test screen, and the fixture of the nail tests: a scene
// running, the salon's process-wide state (keeper, hint flags, held decoration) clean before
// and after each test.

#include "nailsalon/FingerLayer.h"
#include "nailsalon/NailController.h"
#include "nailsalon/NailDecoSprite.h"

#include "game/scribble/ScribbleTestSupport.h"

#include "util/QKVisibleRect.h"

#include "engine/scene/Scene.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace nailtest {

// The clipping node (the paint area) covers x 233..393, y 375..595 on screen; the nail outline
// is the ellipse centred at (313, 485) with radii 70 and 100. The nail shadow darkens y 473..477.
const engine::Vec2 kNailCentre(313.f, 485.f);
const engine::Rect kClipRect(233.f, 375.f, 160.f, 220.f);
constexpr float kRadiusX = 70.f;
constexpr float kRadiusY = 100.f;
// The nail base (the outline picture's colour).
const engine::Color4B kNailBase(0xf4, 0xd6, 0xcc, 255);
const engine::Vec2 kCottonCentre(130.f, 380.f);
const char* const kBrush48 = "content/brush_solid/solid_brush_48.png";
const char* const kSticker = "content/naildesign/sticker/1.png";
const engine::Color4B kStickerColour(0x30, 0x50, 0xe0, 255);

// Below 1 inside the nail outline, above 1 outside it.
inline float outlineDistance(const engine::Vec2& p)
{
    const float dx = (p.x - kNailCentre.x) / kRadiusX, dy = (p.y - kNailCentre.y) / kRadiusY;
    return dx * dx + dy * dy;
}

class NailFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(TestApp::hasGL());
        // The layout service places the finger and the remover on this screen.
        QKVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
        resetSalon();
    }
    void TearDown() override
    {
        NailController::getInstance()->clearData();
        SceneFixture::TearDown();
        EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
        resetSalon();
    }
    static void resetSalon()
    {
        NailController::getInstance()->clearData();
        NailController::getInstance()->setCurFile("");
        FingerLayer::_bFirstTips = true;
        NailDecoSprite::isHasDecoSelect = false;
    }

    // The keeper's nail of that type on the scene, painting red with the big brush.
    FingerLayer* nailOnStage(FingerLayer::FingerType type = FingerLayer::kFinger1)
    {
        FingerLayer* nail = NailController::getInstance()->getFingerLayerByType(type);
        EXPECT_NE(nail, nullptr);
        if (!nail) return nullptr;
        scene->addChild(nail);
        nail->setUseBrush(kBrush48);
        nail->setUseTargetColor(engine::Color4B(255, 0, 0, 255));
        nail->setPaintEnable(true);
        stepFrames(1);
        return nail;
    }

    // Lets the touch particle's and the drop sparkles' particles die out.
    void settle() { step(3.f); }
};

} // namespace nailtest
