#pragma once
// An older text dialog with yes and no buttons and a callback object; one at a time.

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class ActionTimeline;
namespace ui {
class Text;
}
} // namespace engine

class Dialog;

class DialogCallback {
public:
    virtual ~DialogCallback() = default;
    virtual void confirm(Dialog* dialog) = 0;
    virtual void cancel(Dialog* dialog) = 0;
};

enum DialogFuncType {
    kDialogGoBack = 101,
    kDialogMainMenu = 102,
    kDialogMap = 103,
    kDialogExit = 104,
    kDialogCustom = 105,
};

class Dialog : public engine::Layer {
public:
    static constexpr int kZOrder = 200;

    // Makes and shows the dialog under parent unless one is already up; returns the one up.
    static Dialog* showDialog(engine::Node* parent, DialogCallback* callback, DialogFuncType type,
                              const std::string& text);
    // The dialog on screen, or null.
    static Dialog* getShownDialog();

    bool init() override;
    virtual DialogFuncType getFuncType() const { return _funcType; }
    virtual void setFuncType(DialogFuncType type) { _funcType = type; }

    void setDialogType(DialogFuncType type, const std::string& text);
    void setContentText(const std::string& text);
    void setCallback(DialogCallback* callback) { _callback = callback; }
    void dialogCallback(const std::string& name);

protected:
    Dialog() = default;
    ~Dialog() override;

private:
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Text* _contentText = nullptr;
    engine::ActionTimeline* _timeline = nullptr;
    DialogCallback* _callback = nullptr;
    DialogFuncType _funcType = kDialogGoBack;
};
