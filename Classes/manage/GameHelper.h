#pragma once
// Shared helpers of the screens: random numbers without immediate repeats, a screen lock,
// delayed calls, a photo of nodes saved to the album, a picture sent by e-mail.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

class GameHelper : public engine::Ref {
public:
    static constexpr int kLockTag = 110101;

    static GameHelper* getInstance();

    // 0..n-1, never the previous draw twice in a row (for n >= 3); 0 for n < 1.
    int getRandNum(int n);
    // low..high inclusive; low for an empty range.
    int getRandNum(int low, int high);
    std::tm getCurrentTime();

    // One lock at most; it swallows every touch while it is there.
    void lockScreen();
    void unLockScreen();

    // Runs call once after `delay` seconds; returns the key.
    std::string delayToDo(float delay, std::function<void(float)> call);

    float getScale();

    // Draws the nodes into a photo, saves it to the album and returns the photo sprite (added
    // to the centre of `parent` when one is given).
    engine::Sprite* takePhoto(std::vector<engine::Node*> nodes, engine::Size size, bool fit, engine::Node* parent);
    void saveDone(bool ok);
    void sendEmail(engine::Node* node, engine::Size size);
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);
    void setArmatureBlendFunc(engine::Armature* armature);
    void changeSkinWithScale(engine::Armature* armature, const std::string& bone, engine::Node* skin, float scale);

    // The app's title, a setting (the runner sets it): the album's name and the e-mailed
    // picture's. An empty title, or one that is not a single file name, is refused with a
    // log line and the title stays as it was.
    static constexpr const char* kDefaultAppTitle = "Makeover Romance";
    static const std::string& appTitle();
    static void setAppTitle(const std::string& title);

private:
    GameHelper() = default;

    int _lastRandom = 0;
};
