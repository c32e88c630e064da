#pragma once
// The one way screens change scene: each enter operation stores how to build the next
// screen and puts up a loading scene with a new cover layer.

#include "util/SingleTon.h"

#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Texture2D;
}

class GameController : public SingleTon<GameController> {
    friend class SingleTon<GameController>;

public:
    ~GameController() override = default;

    void enterHomeScene(bool unused = false);
    void enterMapScene(bool unused = false);
    void enterStoryScene(bool unused = false);
    void enterSpaScene(bool unused = false);
    void enterMakeUpScene(bool unused = false);
    void enterDressupScene(bool unused = false);
    void enterNailPresetScene();
    void enterPhotoScene(bool unused = false);
    // With true, the cover layer shows an interstitial during the change.
    void enterMainScene(bool showAd = false);
    void enterHairStyleScene(bool unused = false);
    void enterHairDyeScene(bool unused = false);
    void enterHairSpaScene(bool unused = false);
    void enterCrownScene(bool unused = false);
    void enterMixScene(bool unused = false);

protected:
    GameController() = default;

private:
    engine::Vector<engine::Texture2D*> _textures; // stays empty
};
