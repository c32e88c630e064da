#pragma once
// The real game launched to its title, then the date photo entered through the scene flow as
// the nail salon or the map enter it, with what the earlier screens would have left in the
// run's record (a painted face, the clothes chosen) and pictures of known colours for them.

#include "game/SpineTestModel.h"
#include "game/story/StoryMapFixture.h"

#include "manage/GameController.h"
#include "manage/GameData.h"
#include "scene/PhotoScene.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <string>

class PhotoFixture : public StoryMapFixture {
protected:
    // The seconds from entering until the controls are in and the toggle panel is open.
    static constexpr float kOpeningSeconds = 14.f;

    static constexpr engine::Color4B kFace{30, 200, 70, 255};
    static constexpr engine::Color4B kDress{210, 40, 40, 255};
    static constexpr engine::Color4B kJacket{40, 60, 220, 255};
    static constexpr engine::Color4B kPants{240, 200, 20, 255};

    void SetUp() override
    {
        StoryMapFixture::SetUp();
        // The clothes' pictures of this test come first.
        engine::FileUtils::getInstance()->addSearchPath(tempDir(), true);
    }

    // A picture of one colour under the test's folder, found by the game's relative name.
    void writeColour(const std::string& relative, const engine::Color4B& colour, int w, int h)
    {
        spinetest::writePicture(tempDir() + relative, colour, colour, w, h);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // The make-up table's result: a face painted in one colour.
    void leavePaintedFace()
    {
        writeColour("painted_face.png", kFace, 512, 512);
        engine::Sprite* face = engine::Sprite::create(tempDir() + "painted_face.png");
        ASSERT_NE(face, nullptr);
        GameData::getInstance()->setMakeUpSprite(face);
    }

    // The wardrobe's result: the dress (or the jacket and pants) of choice 3.
    void leaveClothes(bool dress)
    {
        GameData* data = GameData::getInstance();
        data->setUseDress(dress);
        if (dress) {
            writeColour("content/makeup/dress/3.png", kDress, 240, 400);
            data->setMakeUpData("dress", 3);
        } else {
            writeColour("content/makeup/jacket/3.png", kJacket, 220, 200);
            writeColour("content/makeup/pants/3.png", kPants, 180, 330);
            data->setMakeUpData("jacket", 3);
            data->setMakeUpData("pants", 3);
        }
    }

    // A new photo screen once it has faded in (a photo already up is kept alive meanwhile, so
    // the new one cannot take its address).
    PhotoScene* enterPhoto()
    {
        engine::RefPtr<PhotoScene> previous(settled<PhotoScene>("PhotoScene"));
        GameController::getInstance()->enterPhotoScene(true);
        PhotoScene* photo = nullptr;
        for (int frame = 0; frame < static_cast<int>(12.f / kFrame) && !photo; ++frame) {
            stepFrames(1);
            PhotoScene* up = settled<PhotoScene>("PhotoScene");
            if (up != previous.get()) photo = up;
        }
        loadingCovers.clear();
        return photo;
    }

    // Entered and past the opening: the controls are in and the toggle panel is open.
    PhotoScene* enterPhotoPastOpening()
    {
        PhotoScene* photo = enterPhoto();
        if (photo) step(kOpeningSeconds);
        return photo;
    }

    static int jpegsUnder(const std::string& folder)
    {
        namespace fs = std::filesystem;
        int count = 0;
        if (folder.empty() || !fs::exists(folder)) return 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            count += entry.is_regular_file() && entry.path().extension() == ".jpg";
        }
        return count;
    }

    static bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 12)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};
