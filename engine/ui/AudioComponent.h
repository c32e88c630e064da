#pragma once
// The audio component of layout files: a named component on a node that plays its sound file
// as an effect. Screens find it by the "<widget>_Audio" name for their click sounds.

#include "engine/scene/Component.h"

#include <string>

namespace engine {

class AudioComponent : public Component {
public:
    static AudioComponent* create();
    static AudioComponent* create(const std::string& name, const std::string& file, bool loop = false);

    void setFile(const std::string& file) { _file = file; }
    const std::string& getFile() const { return _file; }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }

    // Plays the file as an effect; returns the effect id (AudioEngine::INVALID_ID when there is
    // no file). Remembers the id so stopEffect can stop it.
    unsigned int playEffect();
    void stopEffect();
    unsigned int getSoundId() const { return _soundId; }

private:
    AudioComponent() = default;

    std::string _file;
    bool _loop = false;
    unsigned int _soundId = 0xFFFFFFFFu;
};

} // namespace engine
