/*
 * Starts the component's sound through the shared AudioEngine and keeps the id of the latest start
 * in _soundId, which is the one stopEffect ends. Starting again overwrites that id, so an earlier
 * sound that still plays is no longer reachable from here.
 */
#include "engine/ui/AudioComponent.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <new>

namespace engine {

AudioComponent* AudioComponent::create()
{
    return create("", "", false);
}

AudioComponent* AudioComponent::create(const std::string& name, const std::string& file, bool loop)
{
    auto* component = new (std::nothrow) AudioComponent();
    if (!autoreleaseOrDelete(component, component && component->init())) return nullptr;
    component->setName(name);
    component->_file = file;
    component->_loop = loop;
    return component;
}

unsigned int AudioComponent::playEffect()
{
    if (_file.empty()) {
        LOGW("ui", "ui: audio component '%s' has no sound file", _name.c_str());
        return AudioEngine::INVALID_ID;
    }
    _soundId = AudioEngine::getInstance()->playEffect(_file, _loop);
    return _soundId;
}

void AudioComponent::stopEffect()
{
    if (_soundId == AudioEngine::INVALID_ID) return;
    AudioEngine::getInstance()->stopEffect(_soundId);
    // Forgetting the id turns a second stopEffect into a no-op.
    _soundId = AudioEngine::INVALID_ID;
}

} // namespace engine
