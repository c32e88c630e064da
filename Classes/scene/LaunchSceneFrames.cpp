#include "scene/LaunchSceneFrames.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "LaunchScene";

TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }
} // namespace

LaunchSceneFrames::LaunchSceneFrames(std::vector<std::string> paths)
{
    _entries.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) _entries[i].path = std::move(paths[i]);
}

std::shared_ptr<LaunchSceneFrames> LaunchSceneFrames::create(std::vector<std::string> paths)
{
    if (paths.empty()) return nullptr;
    Texture2D* first = textureCache()->addImage(paths.front());
    if (!first) return nullptr;
    std::shared_ptr<LaunchSceneFrames> frames(new LaunchSceneFrames(std::move(paths)));
    const Rect whole(0.f, 0.f, first->getContentSize().width, first->getContentSize().height);
    // Until its picture arrives each frame holds the first one, so it is a valid frame.
    for (Entry& entry : frames->_entries) {
        entry.frame.reset(SpriteFrame::createWithTexture(first, whole));
    }
    frames->_entries.front().state = State::Ready;
    frames->requestUpTo(kAhead);
    return frames;
}

void LaunchSceneFrames::fill(size_t i, Texture2D* texture)
{
    SpriteFrame* frame = _entries[i].frame.get();
    const Size size = texture->getContentSize();
    frame->setTexture(texture);
    frame->setRect(Rect(0.f, 0.f, size.width, size.height));
    frame->setOriginalSize(size);
    _entries[i].state = State::Ready;
}

void LaunchSceneFrames::requestUpTo(size_t last)
{
    last = std::min(last, _entries.size() - 1);
    std::weak_ptr<LaunchSceneFrames> weak = weak_from_this();
    for (; _nextRequest <= last; ++_nextRequest) {
        const size_t i = _nextRequest;
        if (_entries[i].state != State::Waiting) continue;
        _entries[i].state = State::Requested;
        textureCache()->addImageAsync(_entries[i].path, [weak, i](Texture2D* texture) {
            if (auto frames = weak.lock()) {
                frames->arrived(i, texture);
            } else if (texture) {
                // The splash has gone: nobody will show this picture.
                textureCache()->removeTexture(texture);
            }
        });
    }
}

void LaunchSceneFrames::arrived(size_t i, Texture2D* texture)
{
    Entry& entry = _entries[i];
    if (entry.state != State::Requested) {
        // Loaded on the spot meanwhile, or already shown and given back.
        if (entry.state == State::Released && texture) textureCache()->removeTexture(texture);
        return;
    }
    if (texture) {
        fill(i, texture);
    } else {
        entry.state = State::Missing; // the texture cache has logged the file
    }
}

void LaunchSceneFrames::release(size_t i)
{
    Entry& entry = _entries[i];
    if (entry.state == State::Released) return;
    if (entry.state == State::Ready && i > 0) {
        RefPtr<Texture2D> texture(entry.frame->getTexture());
        // Shown and done: the frame holds the first picture again, as before its own arrived,
        // and its own goes once the sprite lets go of it.
        entry.frame->setTexture(_entries.front().frame->getTexture());
        textureCache()->removeTexture(texture.get());
    }
    entry.state = State::Released;
}

bool LaunchSceneFrames::prepare(SpriteFrame* frame)
{
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [frame](const Entry& e) { return e.frame.get() == frame; });
    if (it == _entries.end()) return true;
    const size_t k = size_t(it - _entries.begin());
    if (it->state == State::Waiting || it->state == State::Requested) {
        // Asked for before the worker got to it: load it now rather than show a stand-in.
        if (Texture2D* texture = textureCache()->addImage(it->path)) {
            fill(k, texture);
        } else {
            it->state = State::Missing;
        }
    }
    const bool ready = it->state == State::Ready;
    for (size_t j = 1; j < k; ++j) release(j);
    requestUpTo(k + kAhead);
    if (!ready) {
        LOGD(kTag, "LaunchScene: %s is missing; the picture before it stays", it->path.c_str());
    }
    return ready;
}
