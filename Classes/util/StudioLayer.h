#pragma once
// A screen built from a layout file: the layout goes into the UI layer, every button and check
// box of it is wired to one click handler per kind, a widget sounds when clicked through its
// "<name>_Audio" component, and the layout's timeline is kept for the screen to play.

#include "util/WBLayer.h"
#include "util/WidgetEvents.h"

#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class ActionTimeline;
class Sprite;
} // namespace engine

class StudioLayer : public WBLayer {
public:
    using ButtonCallback = std::function<void(engine::Ref*, TouchEventType)>;
    using CheckBoxCallback = std::function<void(engine::Ref*, CheckBoxEventType)>;

    // A JSON widget tree (no sizing, wiring or timeline).
    static StudioLayer* create(const std::string& file);
    // A compiled layout, sized to the visible area and wired.
    static StudioLayer* createWithCSB(const std::string& file);

    virtual bool initWithFile(const std::string& file);
    virtual bool initWithCSBFile(const std::string& file);

    // The first call makes the background sprite at the centre of the visible area; later calls
    // only change its picture.
    void setBackground(const std::string& image);

    void setClickForBtns(engine::Node* node, ButtonCallback fn);
    void setClickForCheckBoxs(engine::Node* node, CheckBoxCallback fn);
    // Direct children that are buttons only.
    void setBtnClickCall(engine::Node* node, ButtonCallback fn);

    void setMusicClick(const std::string& name);
    void setMusicClick(const std::string& name, const std::string& sound);

    // The widget's own click sound: the node "<name>_Audio" under it with the audio component
    // of that name, while the sound switches are on.
    void playEffectByNode(engine::Node* node);

    engine::Node* getRootNode() const { return _rootNode; }
    engine::ActionTimeline* getActionTimeLine() const { return _actionTimeline; }
    engine::Sprite* getBackgroundSprite() const { return _bgSprite; }

    // The first node of that name under root (root included) cast to T; when it is a widget
    // and fn is set, fn becomes its touch callback. Null for a missing name or another type.
    template <typename T>
    T findViewByName(engine::Node* root, const std::string& name, ButtonCallback fn = nullptr) const
    {
        engine::Node* found = root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
        T cast = dynamic_cast<T>(found);
        if (cast && fn) {
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(found)) widget->addTouchEventListener(fn);
        }
        return cast;
    }

    virtual void onClick(engine::Ref* sender, TouchEventType type);
    virtual void onCBClick(engine::Ref* sender, CheckBoxEventType type);
    virtual void onButtonClick(engine::Ref* sender, TouchEventType type);
    virtual void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type);

protected:
    StudioLayer() = default;
    ~StudioLayer() override;

    ButtonCallback _buttonClickFunc;
    CheckBoxCallback _checkBoxClickFunc;
    engine::Node* _rootNode = nullptr;
    engine::Sprite* _bgSprite = nullptr;
    engine::ActionTimeline* _actionTimeline = nullptr;
};
