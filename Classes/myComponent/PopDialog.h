#pragma once
// A yes/no message dialog from a layout file ("popup_1.csb" by default): its panel flies from
// a given node (or the screen centre) to the centre while growing, the backdrop dims in, and
// an answer closes it the same way back before the matching callback runs. At most one dialog
// is shown at a time; the back key passes through it to the layers below.

#include "util/StudioLayer.h"

#include <functional>
#include <string>

namespace engine {
namespace ui {
class Text;
}
} // namespace engine

class PopDialog : public StudioLayer {
public:
    // The dialog shown now, or null. It forgets itself when it goes, however it goes.
    static PopDialog* m_pPopDialog;

    // Shows a dialog in parent (local z 200) unless one is shown already. A layout that does
    // not load (or lacks the dialog's widgets) is logged and nothing is shown.
    static void showInNode(engine::Node* parent, const std::string& text, engine::Node* from,
                           std::function<void()> yes, std::function<void()> no,
                           const std::string& csb = "");
    // Removes the shown dialog at once, without callbacks.
    static void clearDialog();

    // Null when the layout does not load or lacks one of the dialog's widgets.
    static PopDialog* create(const std::string& csb, engine::Node* from);
    virtual bool init(const std::string& csb, engine::Node* from);

    void setYesBtnCall(std::function<void()> call) { _yesCall = std::move(call); }
    void setNoBtnCall(std::function<void()> call) { _noCall = std::move(call); }
    void dialogShow(const std::string& text);
    // The first answer closes the dialog; presses during the closing animation are ignored.
    void dialogClose(bool yes);

    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;

    const engine::Vec2& getStartPosition() const { return _startPosition; }
    engine::Node* getPanel() const { return _panel; }
    engine::Node* getBackground() const { return _background; }

protected:
    PopDialog() = default;
    ~PopDialog() override;

    engine::Vec2 _startPosition;
    engine::ui::Text* _text = nullptr;   // in the layout
    engine::Node* _background = nullptr; // in the layout
    engine::Node* _panel = nullptr;      // in the layout
    std::function<void()> _yesCall;
    std::function<void()> _noCall;
    bool _closing = false;
};
