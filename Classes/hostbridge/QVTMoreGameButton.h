#pragma once
// The cross-promotion button with the host's pictures: the large form (home screen) shows
// an app icon in a round mask and changes it every 7 s; the small form (button bar) is the
// host's small button. It stays invisible until the host has the pictures.

#include "engine/scene/Sprite.h"
#include "hostbridge/QVTMoreGameDelegate.h"

#include <functional>

namespace engine {
class ClippingNode;
class Node;
} // namespace engine

class QVTMoreGameButton : public engine::Sprite, public QVTMoreGameDelegate {
public:
    static QVTMoreGameButton* create(bool small);
    bool init() override;
    void downloadImagesFinished() override;

    void setClickCall(std::function<void(QVTMoreGameButton*)> call) { _clickCall = std::move(call); }

    engine::Size getButtonSize() const { return _buttonSize; }
    engine::Size getSmallButtonSize() const { return _smallButtonSize; }
    // A size of (0, 0) restores that size's default.
    void setButtonSize(const engine::Size& size);
    void setSmallButtonSize(const engine::Size& size);
    void setIconSize(const engine::Size& size);

    bool isLandscape() const;
    engine::Size getMarginSize(bool forAdverts) const;
    // Places the button in the parent's lower right corner (z 9999 when it has no parent).
    void showButton(engine::Node* parent, bool forAdverts);
    void showParticleEffect(float dt) {}
    void repeatFunc(float dt) {}

    // The large form's icon (null until the pictures are known, and for the small form).
    engine::Sprite* getIconSprite() const { return _iconSprite; }

protected:
    explicit QVTMoreGameButton(bool small) : _small(small) {}
    ~QVTMoreGameButton() override;

    void initButton();
    void showButton();
    void changeIcon(float dt);
    bool picturesKnown() const;
    void setTint(const engine::Color3B& color);

private:
    static const engine::Size kSmallButtonSize;
    static const engine::Size kButtonSize;
    static const engine::Size kIconSize;

    std::function<void(QVTMoreGameButton*)> _clickCall;
    engine::Sprite* _iconSprite = nullptr;
    engine::ClippingNode* _clippingNode = nullptr;
    engine::Vec2 _position;
    bool _small = false;
    bool _largeShown = false;
    bool _smallShown = false;
    engine::Size _smallButtonSize = kSmallButtonSize;
    engine::Size _buttonSize = kButtonSize;
    engine::Size _iconSize = kIconSize;
};
