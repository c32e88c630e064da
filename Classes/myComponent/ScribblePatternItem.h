#pragma once
// A colouring item for a player-made decoration (numbered pattern n): the player colours its
// areas with the finger. The colour-key picture of the decoration gives, for the point under
// the finger at touch-down, the colour the stroke paints and the area it may paint (a pattern
// canvas keeps the paint inside the area of that colour), so one stroke is one colour. In
// powder mode the item stamps randomly turned powder pictures instead: once at touch-down and
// every 0.5 s while the finger rests. Touches outside the item pass to the nodes below.
//
// Files under "content/DIY/decoration": "<n>.png" (the decoration, which sizes the item) and
// "<n>a.png" (the pattern and colour key); the brush is "content/DIY/color/color_brush.png".

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class EventListenerTouchOneByOne;
class Image;
class Sprite;
class Touch;
} // namespace engine

class ScribblePatternNode;

class ScribblePatternItem : public engine::Node {
public:
    enum Mode { BRUSH = 0, POWDER = 1 };

    static ScribblePatternItem* create(const int& pattern);
    bool initWithFile(const int& pattern);
    // Another decoration; what is painted stays.
    void changeDisplayAndPattern(const int& pattern);
    static std::string getRootPath() { return "content/DIY/decoration"; }

    void setMode(Mode mode) { _mode = mode; }
    Mode getMode() const { return _mode; }
    void setPowderPicture(const std::string& path) { _powderPicture = path; }
    // One powder stamp at the point (canvas picture coordinates); nothing without a powder
    // picture.
    void powderPaint(const engine::Vec2& point);
    void updatePowderPaint(float dt, const engine::Vec2& point);

    ScribblePatternNode* getCanvas() const { return _canvas; }
    engine::Sprite* getDisplay() const { return _display; }
    int getPattern() const { return _pattern; }
    const engine::Vec2& getPowderPoint() const { return _powderPoint; }
    bool isStamping() const;

protected:
    ScribblePatternItem() = default;
    ~ScribblePatternItem() override;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();
    // Replaces the colour key by the picture; false (key gone, logged) when it does not load.
    bool loadColourKey(const std::string& path);
    // The location in the canvas picture's coordinates.
    engine::Vec2 canvasPoint(const engine::Vec2& location) const;
    bool insideCanvas(const engine::Vec2& point) const;
    void startStamping(const engine::Vec2& point);
    void stopStamping();

    Mode _mode = BRUSH;
    ScribblePatternNode* _canvas = nullptr; // a child
    engine::Sprite* _display = nullptr;     // a child, hidden
    engine::Image* _colourKey = nullptr;    // retained
    int _pattern = 0;
    std::string _powderPicture;
    engine::Vec2 _powderPoint;
    bool _stamping = false;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
