/*
 * Loads a dialog layout, flies its panel in and out with actions, and delivers the answer when the
 * closing animation ends. showInNode creates the dialog, records it in m_pPopDialog, adds it to
 * the parent and starts dialogShow. A button press leads through onButtonClick to dialogClose,
 * whose last actions run the callback and remove the node. The static pointer holds no reference;
 * clearDialog, the closing sequence or the destructor resets it.
 */
#include "myComponent/PopDialog.h"

#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "PopDialog";
const char* kDefaultLayout = "popup_1.csb";
constexpr int kDialogZ = 200;
constexpr float kMoveSeconds = 0.4f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kShownScale = 0.9f;

// The screen centre: the design point (320, 480) with the design offset.
Vec2 centre()
{
    return QKVisibleRect::getPosition(320.f, 480.f, kBorderCenter, kBorderCenter);
}
} // namespace

PopDialog* PopDialog::m_pPopDialog = nullptr;

void PopDialog::showInNode(Node* parent, const std::string& text, Node* from, std::function<void()> yes,
                           std::function<void()> no, const std::string& csb)
{
    if (m_pPopDialog) return;
    if (!parent) {
        LOGW(kTag, "PopDialog: no parent to show the dialog in");
        return;
    }
    PopDialog* dialog = create(csb, from);
    if (!dialog) return;
    m_pPopDialog = dialog;
    parent->addChild(dialog, kDialogZ);
    dialog->setYesBtnCall(std::move(yes));
    dialog->setNoBtnCall(std::move(no));
    dialog->dialogShow(text);
}

void PopDialog::clearDialog()
{
    if (!m_pPopDialog) return;
    PopDialog* dialog = m_pPopDialog;
    // Cleared before the removal, which can destroy the dialog, so that the pointer does not
    // outlive it.
    m_pPopDialog = nullptr;
    dialog->removeFromParent();
}

PopDialog* PopDialog::create(const std::string& csb, Node* from)
{
    auto* dialog = new (std::nothrow) PopDialog();
    if (dialog && dialog->init(csb, from)) {
        dialog->autorelease();
        return dialog;
    }
    // A dialog whose init failed was not autoreleased, so it is deleted here; delete on null does
    // nothing.
    delete dialog;
    return nullptr;
}

PopDialog::~PopDialog()
{
    // Only the dialog on record resets the pointer; one that failed in create, or was already
    // cleared, must not wipe out another's entry.
    if (m_pPopDialog == this) m_pPopDialog = nullptr;
}

bool PopDialog::init(const std::string& csb, Node* from)
{
    const std::string layout = csb.empty() ? kDefaultLayout : csb;
    if (!StudioLayer::initWithCSBFile(layout) || !_rootNode) return false;
    _text = findViewByName<ui::Text*>(_rootNode, "popup_text");
    _background = findViewByName<Node*>(_rootNode, "minigame1_bg");
    _panel = findViewByName<Node*>(_rootNode, "minigame1_abs");
    if (!_text || !_background || !_panel) {
        LOGE(kTag, "PopDialog: layout %s lacks popup_text, minigame1_bg or minigame1_abs", layout.c_str());
        return false;
    }
    // The panel scales and moves about its middle, whatever anchor the layout file gave it.
    _panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    _panel->setIgnoreAnchorPointForPosition(false);
    if (from) {
        const Size& size = from->getContentSize();
        // The middle of from, converted once; the closing flight returns to this point even if
        // from has moved since.
        _startPosition = from->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    } else {
        _startPosition = centre();
    }
    return true;
}

void PopDialog::dialogShow(const std::string& text)
{
    setVisible(true);
    _text->setString(text);
    _background->setOpacity(0);
    _panel->setScale(0.f);
    _panel->setPosition(_startPosition);
    // A local copy lets the callback capture the backdrop alone. Its fade-in begins when the 0.4 s
    // flight is over.
    Node* background = _background;
    _panel->runAction(Sequence::create(
        Spawn::create(EaseBackOut::create(MoveTo::create(kMoveSeconds, centre())),
                      EaseBackOut::create(ScaleTo::create(kMoveSeconds, kShownScale)), nullptr),
        CallFunc::create([background] { background->runAction(FadeIn::create(kFadeSeconds)); }), nullptr));
}

void PopDialog::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    if (node->getName() == "popup_btn_yes") {
        dialogClose(true);
    } else if (node->getName() == "popup_btn_no") {
        dialogClose(false);
    }
}

void PopDialog::dialogClose(bool yes)
{
    if (_closing) return;
    _closing = true;
    _background->stopAllActions();
    _background->runAction(FadeOut::create(kFadeSeconds));
    // This also drops an opening sequence still under way, with its pending backdrop fade-in,
    // which would otherwise work against the fade-out.
    _panel->stopAllActions();
    _panel->runAction(Sequence::create(
        DelayTime::create(kFadeSeconds),
        Spawn::create(EaseBackIn::create(MoveTo::create(kMoveSeconds, _startPosition)),
                      EaseBackIn::create(ScaleTo::create(kMoveSeconds, 0.f)), nullptr),
        nullptr));
    // The wait is 0.2 + 0.4 = 0.6 s, as long as the panel's own delay and flight. It runs on the
    // dialog itself, so the stops above do not touch it.
    runAction(Sequence::create(DelayTime::create(kFadeSeconds + kMoveSeconds), CallFunc::create([this, yes] {
                                   std::function<void()> answer = yes ? _yesCall : _noCall;
                                   // m_pPopDialog is still set at this point, so a showInNode made
                                   // directly from the callback finds a dialog on record and
                                   // returns.
                                   if (answer) answer();
                                   if (m_pPopDialog == this) m_pPopDialog = nullptr;
                               }),
                               RemoveSelf::create(true), nullptr));
}
