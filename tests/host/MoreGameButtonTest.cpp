// The more-games button on a running scene: invisible until the host's pictures arrive,
// then the large form shows the first app icon in its mask and changes icons every 7 s;
// clicks need a press and a release on the button.

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/QVTMoreGameButton.h"
#include "hostbridge/QVTMoreGameManager.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
using ::testing::EndsWith;

class MoreGameButton : public AppFixture {
protected:
    bool withHost() const override { return true; }

    void SetUp() override
    {
        AppFixture::SetUp();
        host::forgetMoreGames();
        host::setSetting("moregames.downloadDelay", "0.5");
        host::setSetting("moregames.small", "true");
        host::setSetting("moregames.icons", "3");
        writeMask();
        _scene = Scene::create();
        Director::getInstance()->runWithScene(_scene);
        stepFrames(1);
    }

    void TearDown() override
    {
        host::forgetMoreGames();
        AppFixture::TearDown();
    }

    // A round mask, as the game's asset would be, in this test's own folder.
    void writeMask()
    {
        const int n = 160;
        std::vector<unsigned char> rgba(size_t(n) * n * 4, 0);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float dx = x - n / 2.f, dy = y - n / 2.f;
                if (dx * dx + dy * dy < (n / 2.f) * (n / 2.f)) {
                    std::fill_n(&rgba[(size_t(y) * n + x) * 4], 4, 255);
                }
            }
        }
        std::filesystem::create_directories(tempDir() + "moregames");
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), n, n, 8, false));
        ASSERT_TRUE(image->saveToFile(tempDir() + "moregames/moregame_mask.png", false));
        FileUtils::getInstance()->addSearchPath(tempDir());
    }

    static std::string texturePath(Sprite* sprite)
    {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // The entry of the host's icon list a path shows ("icon_N.png"), or -1.
    static int iconEntry(const std::string& path)
    {
        for (int n = 0; n < 3; ++n) {
            const std::string name = "/icon_" + std::to_string(n) + ".png";
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
                return n;
            }
        }
        return -1;
    }

    Scene* _scene = nullptr;
};

TEST_F(MoreGameButton, LargeButtonAppearsOnTheFrameAfterTheIconNoticeAndCyclesIconsEvery7s)
{
    auto* button = QVTMoreGameButton::create(false);
    ASSERT_NE(button, nullptr);
    button->setPosition(200.f, 300.f);
    _scene->addChild(button);

    const char* notice = "----------->MoreGamesJNI:delegate is not null";
    int frames = 0;
    while (!logContains(notice) && frames < 120) {
        EXPECT_FALSE(button->isVisible());
        stepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(logContains(notice)) << "no download notice within 2 s";
    // The notice came in this frame's pump; the frame's update already showed the button.
    EXPECT_TRUE(button->isVisible());
    EXPECT_NEAR(frames, 30, 2) << "the host's download takes 0.5 s";
    EXPECT_THAT(texturePath(button), EndsWith("/button.png"));
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.f);
    Sprite* icon = button->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_THAT(texturePath(icon), EndsWith("/first_icon.png"));
    auto* clip = dynamic_cast<ClippingNode*>(icon->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), button);
    EXPECT_EQ(clip->getPosition(), Vec2(51.5f, 176.f));
    EXPECT_NE(clip->getStencil(), nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.f);
    EXPECT_FALSE(logContains("Can not find moregames/moregame_mask.png"));
    step(0.3f);
    EXPECT_NEAR(icon->getScaleX(), 1.f, 1e-3f) << "the icon grows to 160 / its width";
    // On screen: the icon's green inside the round mask, nothing of it at the mask's corner.
    Color4B centre = readDesignPixel(Vec2(200.f, 405.f));
    EXPECT_NEAR(centre.r, 0x40, 8);
    EXPECT_NEAR(centre.g, 0xB0, 8);
    EXPECT_NEAR(centre.b, 0x60, 8);
    Color4B corner = readDesignPixel(Vec2(275.f, 480.f));
    EXPECT_FALSE(std::abs(corner.g - 0xB0) < 8 && std::abs(corner.r - 0x40) < 8) << "the mask clips the icon";

    // Created at about 0 s: the icon changes at 7, 14, 21, 28 s, going round the host's three
    // icons in order. The position in the round is the process's (a new button goes on where
    // the last one stopped; the first of the process starts at entry 1), so the first change
    // shows whichever entry is next and the later ones follow it.
    step(6.0f);
    EXPECT_THAT(texturePath(icon), EndsWith("/first_icon.png"));
    step(7.0f);
    const int first = iconEntry(texturePath(icon));
    ASSERT_GE(first, 0) << texturePath(icon);
    for (int change = 1; change <= 3; ++change) {
        SCOPED_TRACE(change);
        step(7.0f);
        EXPECT_EQ(iconEntry(texturePath(icon)), (first + change) % 3) << texturePath(icon);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getOpacity(), 255);
    }
    // A second button picks up the round after the first one's last icon.
    button->removeFromParent();
    auto* next = QVTMoreGameButton::create(false);
    next->setPosition(200.f, 300.f);
    _scene->addChild(next);
    step(7.5f);
    ASSERT_NE(next->getIconSprite(), nullptr);
    EXPECT_EQ(iconEntry(texturePath(next->getIconSprite())), (first + 4) % 3)
        << texturePath(next->getIconSprite());
}

TEST_F(MoreGameButton, ClicksNeedAPressAndAReleaseOnTheButton)
{
    auto* button = QVTMoreGameButton::create(false);
    button->setPosition(200.f, 300.f);
    _scene->addChild(button);
    int clicks = 0;
    button->setClickCall([&clicks](QVTMoreGameButton*) { ++clicks; });
    step(1.0f);
    ASSERT_TRUE(button->isVisible());

    touchBegan(Vec2(200.f, 300.f));
    EXPECT_EQ(button->getColor(), Color3B::GRAY);
    EXPECT_EQ(button->getIconSprite()->getColor(), Color3B::GRAY);
    touchEnded(Vec2(500.f, 800.f));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);

    tap(Vec2(210.f, 310.f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);

    touchBegan(Vec2(200.f, 300.f));
    touchCancelled(Vec2(200.f, 300.f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), Color3B::WHITE) << "a cancelled press does not leave it grey";

    tap(Vec2(20.f, 20.f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MoreGameButton, SmallButtonSpinsInOrStaysHiddenWithoutItsPicture)
{
    host::setSetting("moregames.small", "false");
    auto* hidden = QVTMoreGameButton::create(true);
    hidden->setPosition(100.f, 100.f);
    _scene->addChild(hidden);
    step(1.0f);
    EXPECT_FALSE(hidden->isVisible());
    hidden->removeFromParent();

    host::forgetMoreGames();
    host::setSetting("moregames.small", "true");
    auto* small = QVTMoreGameButton::create(true);
    small->setPosition(100.f, 100.f);
    _scene->addChild(small);
    step(0.55f);
    ASSERT_TRUE(small->isVisible());
    EXPECT_THAT(texturePath(small), EndsWith("/small_button.png"));
    EXPECT_EQ(small->getIconSprite(), nullptr);
    EXPECT_LT(small->getRotation(), 0.f);
    step(0.7f);
    EXPECT_FLOAT_EQ(small->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(small->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(small->getScaleY(), 1.f);
}

TEST_F(MoreGameButton, SizesAndTheSurvivingButtonKeepsHearingTheHost)
{
    auto* first = QVTMoreGameButton::create(true);
    first->setButtonSize(Size(10.f, 10.f));
    first->setButtonSize(Size(0.f, 0.f));
    EXPECT_EQ(first->getButtonSize(), Size(103.f, 142.f));
    first->setSmallButtonSize(Size(0.f, 0.f));
    EXPECT_EQ(first->getSmallButtonSize(), Size(90.f, 96.f));

    RefPtr<QVTMoreGameButton> older(first);
    auto* newer = QVTMoreGameButton::create(true);
    newer->setPosition(100.f, 100.f);
    _scene->addChild(newer);
    older.reset();
    stepFrames(1);  // the older one is gone now
    EXPECT_EQ(QVTMoreGameManager::getInstance()->getDelegate(), newer);
    step(1.0f);
    EXPECT_TRUE(newer->isVisible());
}

} // namespace
