/*
 * Hands out one shared texture for each resolved path or caller's key, loading at once or through
 * a worker thread. An asynchronous request goes from _pending to the worker, which decodes the
 * file, then to _delivered, and a function posted to the scheduler makes the texture and runs the
 * callback. _mutex guards both queues, the decoding count, and the stop and posted flags. The
 * texture map has no lock and the worker does not touch it, so calls that use the map must stay on
 * the main thread.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/Scheduler.h"

#include <chrono>

namespace engine {

namespace {
// Wall milliseconds a frame may spend making the textures of finished asynchronous loads.
constexpr double kUploadBudgetMs = 4.0;
} // namespace

// Handed over through queues guarded by _mutex, so its fields need no lock of their own: the main
// thread fills it before queuing, the worker sets decoded, and the main thread reads the result
// after taking it back.
struct TextureCache::AsyncRequest {
    std::string path;     // as asked
    std::string fullPath; // resolved on the main thread; empty when missing
    std::function<void(Texture2D*)> callback;
    std::unique_ptr<Image> decoded; // made on the worker, away from the autorelease pool
    // Already cached when asked for: held until answered, so a purge of unused pictures in
    // between (a scene change) cannot leave the request with neither texture nor image.
    RefPtr<Texture2D> cached;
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
    // Shared with the functions posted to the scheduler, which can outlive the cache and have to
    // learn that it is gone.
    _alive = std::make_shared<std::atomic<bool>>(true);
    return true;
}

TextureCache::~TextureCache()
{
    // Posted functions that have not run yet see this and return before touching the cache.
    // Requests still queued are dropped without running their callbacks.
    _alive->store(false);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        _stop = true;
    }
    _wake.notify_all();
    // Waits for a picture being decoded right now. The thread is not joinable when no load ever
    // needed it.
    if (_worker.joinable()) _worker.join();
}

std::string TextureCache::keyForPath(const std::string& path) const
{
    // Resolving first lets different spellings that lead to the same file share one texture; the
    // result is empty when there is no such file.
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
    // A texture already under this key wins and the new image is ignored; to replace a picture,
    // remove its key first.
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
    // The key is tried as given first, because textures added from an image sit under whatever key
    // the caller chose; after that it is treated as a path to resolve.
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
        if (!request->fullPath.empty()) request->cached = _textures.at(request->fullPath);
        deliver(request);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Two requests for one file that is not cached yet are both queued and decoded; finish()
        // gives the second the texture made for the first.
        _pending.push_back(request);
        // The thread starts with the first load that needs decoding and then serves all later
        // ones. It begins by locking _mutex, so it waits until this block is left.
        if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
    }
    _wake.notify_one();
}

std::unique_ptr<Image> TextureCache::decodeFile(const std::string& fullPath)
{
    std::unique_ptr<Image> image(new Image());
    if (!image->initWithImageFile(fullPath)) return nullptr;
    return image;
}

namespace {
double wallMs()
{
    // A steady clock does not jump when the system time is changed; only differences between two
    // readings mean anything.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

void TextureCache::workerLoop()
{
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
            // Tested before taking a request, so shutting down does not first work through the
            // queue.
            if (_stop) return;
            request = _pending.front();
            _pending.pop_front();
            // Counted in the same locked step that takes the request from _pending, so
            // waitForAsyncLoads() cannot find both the queue and the count empty while a picture
            // is in work.
            ++_decoding;
        }
        // Decoded without the lock, so the main thread can go on queuing and finishing requests
        // meanwhile.
        request->decoded = decodeFile(request->fullPath);
        bool post = false;
        {
            // Counted down and queued at once: a waiting main thread never misses it.
            std::lock_guard<std::mutex> lock(_mutex);
            --_decoding;
            post = queueDelivered(std::move(request));
        }
        // Called after unlocking, since postFinishing() may lock _mutex itself and a std::mutex
        // cannot be locked twice by one thread.
        if (post) postFinishing();
        _decoded.notify_all();
    }
}

void TextureCache::deliver(std::shared_ptr<AsyncRequest> request)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        post = queueDelivered(std::move(request));
    }
    if (post) postFinishing();
}

bool TextureCache::queueDelivered(std::shared_ptr<AsyncRequest> request)
{
    _delivered.push_back(std::move(request));
    // One posted pass serves all that gathers before it runs: of three deliveries in a row, the
    // first returns true and the other two false.
    const bool post = !_finishingPosted;
    _finishingPosted = true;
    return post;
}

void TextureCache::postFinishing()
{
    Scheduler* scheduler = _scheduler ? _scheduler : Director::getInstance()->getScheduler();
    if (!scheduler) {
        LOGE("render", "render: no scheduler to finish asynchronous texture loads");
        std::lock_guard<std::mutex> lock(_mutex);
        _finishingPosted = false; // a later delivery tries again
        return;
    }
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    scheduler->performFunctionInMainThread([this, alive]() {
        // The function holds a bare this, so the shared flag must be read before any member. This
        // relies on the cache being destroyed on the thread that runs these functions.
        if (!alive->load()) return;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Cleared before the pass, so a request delivered while it runs can post the next one.
            _finishingPosted = false;
        }
        finishDelivered(kUploadBudgetMs);
        bool more = false;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // If the worker has posted a pass in the meantime, that one takes the rest and no
            // second is posted.
            more = !_delivered.empty() && !_finishingPosted;
            if (more) _finishingPosted = true;
        }
        // The rest waits for the next frame's update.
        if (more) postFinishing();
    });
}

void TextureCache::finishDelivered(double budgetMs)
{
    const double start = wallMs();
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_delivered.empty()) return;
            request = _delivered.front();
            // Taken out and unlocked before it is finished, so a callback may itself ask for more
            // loads.
            _delivered.pop_front();
        }
        finish(*request);
        // Tested after each request, not before. With a 4 ms budget and pictures of 3 ms each, the
        // pass goes on at 3 ms and stops at 6 ms, with two finished.
        if (budgetMs >= 0.0 && wallMs() - start >= budgetMs) return;
    }
}

void TextureCache::finish(AsyncRequest& request)
{
    std::unique_ptr<Image> decoded = std::move(request.decoded);
    Texture2D* texture = nullptr;
    if (request.fullPath.empty()) {
        LOGE("render", "render: texture file \"%s\" not found", request.path.c_str());
    } else if ((texture = _textures.at(request.fullPath)) == nullptr && request.cached) {
        // Removed from the cache on purpose since it was asked for: the answer is still the
        // picture that was there, but the cache does not take it back.
        texture = request.cached.get();
    } else if (texture == nullptr && decoded) {
        texture = Texture2D::createWithImage(decoded.get());
        if (texture) {
            texture->setPath(request.fullPath);
            _textures.insert(request.fullPath, texture);
        }
    }
    // Frees the decoded pixels before the callback, which may run long or load more pictures.
    decoded.reset();
    // Held until the callback has taken its own reference.
    RefPtr<Texture2D> held = std::move(request.cached);
    if (request.callback) request.callback(texture);
}

void TextureCache::waitForAsyncLoads()
{
    // What the worker has not started is decoded here, beside the one it is decoding.
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_pending.empty()) break;
            request = _pending.front();
            _pending.pop_front();
        }
        request->decoded = decodeFile(request->fullPath);
        std::lock_guard<std::mutex> lock(_mutex);
        // Queued without posting a pass, because finishDelivered() below empties the queue in this
        // same call.
        _delivered.push_back(std::move(request));
    }
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // _pending is empty by now, so the worker has at most one picture left, and that is in
        // _delivered once the count reaches zero.
        _decoded.wait(lock, [this] { return _decoding == 0; });
    }
    finishDelivered(-1.0);
}

size_t TextureCache::getAsyncLoadCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A request whose callback is running has already left _delivered and is not counted.
    return _pending.size() + _delivered.size() + static_cast<size_t>(_decoding);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (const std::string& key : _textures.keys()) {
        // The search goes on after a match, so that no key is left holding the texture.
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

void TextureCache::removeTextureForKeyIfUnused(const std::string& key)
{
    Texture2D* t = getTextureForKey(key);
    // A count of 1 is the cache's own reference. Someone who keeps a bare pointer without
    // retaining it is not counted and would lose the texture.
    if (t && t->getReferenceCount() == 1) removeTexture(t);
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
            // A 512 by 256 texture counts as 524288 bytes.
            bytes += static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        }
    }
    return bytes;
}

} // namespace engine
