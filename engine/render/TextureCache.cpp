#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

struct TextureCache::AsyncRequest {
    std::string path;     // as asked
    std::string fullPath; // resolved on the main thread; empty when missing
    std::function<void(Texture2D*)> callback;
    std::unique_ptr<Image> decoded; // made on the worker, away from the autorelease pool
};

TextureCache* TextureCache::create(Scheduler* scheduler)
{
    TextureCache* cache = new TextureCache();
    cache->init(scheduler);
    cache->autorelease();
    return cache;
}

bool TextureCache::init(Scheduler* scheduler)
{
    _scheduler = scheduler;
    _alive = std::make_shared<std::atomic<bool>>(true);
    return true;
}

TextureCache::~TextureCache()
{
    _alive->store(false);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

std::string TextureCache::keyForPath(const std::string& path) const
{
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string full = keyForPath(path);
    if (full.empty()) {
        LOGE("render", "render: texture file \"%s\" not found", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = _textures.at(full)) return cached;
    RefPtr<Image> image(Image::create());
    if (!image->initWithImageFile(full)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image.get());
    if (!texture) return nullptr;
    texture->setPath(full);
    _textures.insert(full, texture);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (Texture2D* cached = _textures.at(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        LOGE("render", "render: texture \"%s\" could not be made from its image", key.c_str());
        return nullptr;
    }
    texture->setPath(key);
    _textures.insert(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    if (Texture2D* t = _textures.at(key)) return t;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    return full.empty() ? nullptr : _textures.at(full);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback)
{
    auto request = std::make_shared<AsyncRequest>();
    request->path = path;
    request->fullPath = keyForPath(path);
    request->callback = std::move(callback);
    if (request->fullPath.empty() || _textures.at(request->fullPath)) {
        // Nothing to decode; still answer on a later main-thread update, as for a real load.
        deliver(request);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.push_back(request);
        if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
    }
    _wake.notify_one();
}

void TextureCache::workerLoop()
{
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
            if (_stop) return;
            request = _pending.front();
            _pending.pop_front();
        }
        // Image objects are only touched here until handed over; the main thread adopts them.
        std::unique_ptr<Image> image(new Image());
        if (image->initWithImageFile(request->fullPath)) request->decoded = std::move(image);
        deliver(request);
    }
}

void TextureCache::deliver(std::shared_ptr<AsyncRequest> request)
{
    Scheduler* scheduler = _scheduler ? _scheduler : Director::getInstance()->getScheduler();
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    auto finish = [this, alive, request]() {
        std::unique_ptr<Image> decoded = std::move(request->decoded);
        if (!alive->load()) return;
        Texture2D* texture = nullptr;
        if (request->fullPath.empty()) {
            LOGE("render", "render: texture file \"%s\" not found", request->path.c_str());
        } else if ((texture = _textures.at(request->fullPath)) == nullptr && decoded) {
            texture = Texture2D::createWithImage(decoded.get());
            if (texture) {
                texture->setPath(request->fullPath);
                _textures.insert(request->fullPath, texture);
            }
        }
        decoded.reset();
        if (request->callback) request->callback(texture);
    };
    if (!scheduler) {
        LOGE("render", "render: no scheduler to finish loading \"%s\"", request->path.c_str());
        request->decoded.reset();
        return;
    }
    scheduler->performFunctionInMainThread(finish);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (const std::string& key : _textures.keys()) {
        if (_textures.at(key) == texture) _textures.erase(key);
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (!_textures.erase(key)) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(key);
        if (!full.empty()) _textures.erase(full);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (const std::string& key : _textures.keys()) {
        Texture2D* t = _textures.at(key);
        if (t && t->getReferenceCount() == 1) _textures.erase(key);
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

size_t TextureCache::getTextureCount() const { return _textures.size(); }

size_t TextureCache::getTotalBytes() const
{
    size_t bytes = 0;
    for (const std::string& key : _textures.keys()) {
        if (const Texture2D* t = _textures.at(key)) {
            bytes += static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        }
    }
    return bytes;
}

} // namespace engine
