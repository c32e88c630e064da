// The popup bases as the player meets them: the yes/no dialog flying out of a button and back,
// answered once; the base layer growing out of its origin on its first entry.
#include "myComponent/PopBaseLayer.h"
#include "myComponent/PopDialog.h"

#include "support/TestApp.h"
#include "util/QKVisibleRect.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Shows popups in a running scene, taps their buttons and steps time past the animation phases to
// check position, scale, opacity and answers. The dialog is reached through a static pointer,
// which has to be null again before another one can be shown. Its callbacks append to a vector in
// the fixture, so a test sees both which answer came and that it came once. The base layer is
// checked separately, by entering the scene twice and then being dismissed.
class PopupBasesTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        QKVisibleRect::setupVisibleRect(640.f, 960.f); // no design offset on this screen
        // Lets the tests name layout files such as btn.csb without their folder.
        FileUtils::getInstance()->addSearchPath("studio/");
    }
    void TearDown() override
    {
        // The dialog pointer is static and outlives a test, so it is cleared while the scene still
        // exists. A dialog left over would make the next test's show do nothing.
        PopDialog::clearDialog();
        SceneFixture::TearDown();
    }
    // Without a source node the dialog starts from the screen centre, and without a parent it goes
    // into the scene.
    void show(Node* from = nullptr, Node* parent = nullptr)
    {
        PopDialog::showInNode(parent ? parent : scene, "Leave the salon?", from,
                              [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); });
    }
    int dialogCount() const
    {
        int count = 0;
        // Looks at direct children of the scene only, so a dialog shown in another parent is not
        // counted. The comparison adds 1 for a match and 0 otherwise.
        for (Node* child : scene->getChildren()) count += dynamic_cast<PopDialog*>(child) != nullptr;
        return count;
    }
    std::vector<std::string> answers;
};

TEST_F(PopupBasesTest, TheDialogFliesOutOfItsButtonAndBackAndAnswersOnce)
{
    Node* button = Node::create();
    button->setContentSize(Size(100, 60));
    button->setPosition(Vec2(50, 100)); // centre (100, 130)
    scene->addChild(button);
    show(button);
    show(); // a second call while one is shown does nothing
    ASSERT_EQ(dialogCount(), 1);
    PopDialog* dialog = PopDialog::m_pPopDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 200);
    EXPECT_EQ(dialog->getStartPosition(), Vec2(100, 130));
    auto* text = dynamic_cast<ui::Text*>(findNode("popup_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Leave the salon?");
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 0);

    // The 0.4 s flight and the 0.2 s fade run one after the other, and 0.05 s of slack keeps frame
    // rounding from stopping just short.
    step(0.4f + 0.2f + 0.05f);
    // The middle of the 640 x 960 screen, where the panel settles at a scale of 0.9 rather than 1.
    EXPECT_EQ(dialog->getPanel()->getPosition(), Vec2(320, 480));
    EXPECT_NEAR(dialog->getPanel()->getScale(), 0.9f, 1e-4);
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 255);

    ASSERT_TRUE(tapNode("popup_btn_no"));
    step(0.1f);
    // The second tap lands on the other button 0.1 s into closing. It must neither replace the
    // first answer nor add one of its own.
    ASSERT_TRUE(tapNode("popup_btn_yes")) << "the buttons are still there while the dialog closes";
    step(0.4f);
    EXPECT_TRUE(answers.empty()) << "the answer comes after the 0.2 s fade and the 0.4 s move";
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 0);
    // Brings the time since the first tap to 0.65 s, just past the 0.6 s that closing takes. At
    // 0.5 s no answer had been given yet.
    step(0.15f);
    EXPECT_THAT(answers, ElementsAre("no"));
    EXPECT_EQ(dialogCount(), 0);
    // The dialog may be gone by now, so the local pointer is no longer used and only the static
    // one is read.
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);

    show(); // a new one can be shown, from the screen centre
    ASSERT_NE(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(PopDialog::m_pPopDialog->getStartPosition(), Vec2(320, 480));
}

TEST_F(PopupBasesTest, TheDialogReturnsToItsButtonBeforeItGoes)
{
    Node* button = Node::create();
    button->setContentSize(Size(80, 80));
    button->setPosition(Vec2(500, 800));
    scene->addChild(button);
    show(button);
    PopDialog* dialog = PopDialog::m_pPopDialog;
    ASSERT_NE(dialog, nullptr);
    // The panel starts at the button's centre, (500 + 40, 800 + 40).
    EXPECT_EQ(dialog->getPanel()->getPosition(), Vec2(540, 840));
    step(0.7f);
    // The dialog leaves its parent when closing ends. The extra reference keeps it alive so that
    // its final state can be read.
    dialog->retain();
    ASSERT_TRUE(tapNode("popup_btn_yes"));
    // Just past the 0.6 s of closing, when the panel is back at the button and shrunk to nothing.
    step(0.63f);
    EXPECT_EQ(dialog->getPanel()->getPosition(), Vec2(540, 840));
    EXPECT_NEAR(dialog->getPanel()->getScale(), 0.f, 1e-4);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    EXPECT_THAT(answers, ElementsAre("yes"));
}

TEST_F(PopupBasesTest, AParentTornDownUnderTheDialogLetsALaterDialogShow)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    show(nullptr, holder);
    ASSERT_NE(PopDialog::m_pPopDialog, nullptr);
    // The dialog goes down with its holder, without a tap or a call to clearDialog. The static
    // pointer must still become null, or the next show would be ignored.
    holder->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    show();
    EXPECT_EQ(dialogCount(), 1);
    PopDialog::clearDialog();
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(answers.empty()) << "clearing runs no callback";
}

TEST_F(PopupBasesTest, ALayoutThatDoesNotLoadShowsNothing)
{
    PopDialog::showInNode(scene, "text", nullptr, nullptr, nullptr, "no_such_popup.csb");
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(logContains("no_such_popup.csb"));
    // This layout is found, unlike the first, but has no popup_text, so creation fails at a later
    // step. Neither failure may leave a dialog in the scene.
    PopDialog::showInNode(scene, "text", nullptr, nullptr, nullptr, "btn.csb"); // no dialog widgets
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_TRUE(logContains("lacks popup_text"));
}

TEST_F(PopupBasesTest, TheBaseLayerGrowsOutOfItsOriginOnItsFirstEntryOnly)
{
    PopBaseLayer* layer = PopBaseLayer::create();
    ASSERT_NE(layer, nullptr);
    // The size has to be set before the origin, which is converted with half of it: (300 - 100,
    // 400 - 50) = (200, 350). That places the middle of the content on the given point.
    layer->getContentLayer()->setContentSize(Size(200, 100));
    layer->setOriginPos(Vec2(300, 400));
    EXPECT_EQ(layer->getOriginPos(), Vec2(200, 350));
    EXPECT_EQ(layer->getDimLayer()->getOpacity(), 0);
    EXPECT_EQ(layer->getContentLayer()->getScale(), 0.f);
    // Entering the scene starts the show effect, with no separate call.
    scene->addChild(layer);
    EXPECT_TRUE(layer->isShown());
    EXPECT_EQ(layer->getContentLayer()->getPosition(), Vec2(200, 350));
    step(0.55f);
    EXPECT_NEAR(layer->getContentLayer()->getScale(), 1.f, 1e-4);
    EXPECT_EQ(layer->getContentLayer()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(layer->getDimLayer()->getOpacity(), 120);

    // The parent may hold the last reference, so this one carries the layer over from removal to
    // the second add. After that the scene holds it again.
    layer->retain();
    layer->removeFromParent();
    scene->addChild(layer); // no second show
    layer->release();
    stepFrames(1);
    // One frame after the second entry the scale is still 1. A replayed effect would have put it
    // back near 0.
    EXPECT_EQ(layer->getContentLayer()->getScale(), 1.f);

    layer->dismissEffect();
    step(0.55f);
    EXPECT_NEAR(layer->getContentLayer()->getScale(), 0.f, 1e-4);
    EXPECT_EQ(layer->getContentLayer()->getPosition(), Vec2(200, 350));
    EXPECT_EQ(layer->getDimLayer()->getOpacity(), 0);

    // Zero is stored as it is, without the half-size shift, which would have given (-100, -50).
    layer->setOriginPos(Vec2::ZERO);
    EXPECT_EQ(layer->getOriginPos(), Vec2::ZERO);
}

} // namespace
