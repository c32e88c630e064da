#pragma once
// Textures by file path (or any key), shared by everyone who asks for the same picture.
// Loading can run in the background: decoding happens on a worker thread, and the texture is
// made and handed to the callback on the main thread through the scheduler, a few pictures a
// frame (within a time budget), so a screen's worth of uploads never stalls one frame.

#include <cstddef>  // before Map.h, which uses size_t

#include "engine/base/Map.h"
#include "engine/base/Ref.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Image;
class Scheduler;
class Texture2D;

class TextureCache : public Ref {
public:
    // scheduler: where async results are delivered; null means the director's.
    static TextureCache* create(Scheduler* scheduler = nullptr);

    // Null (and one log line) for a missing or corrupt file.
    Texture2D* addImage(const std::string& path);
    // The callback runs on the main thread with the texture, or null when it failed.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Main thread only: finishes every asynchronous load asked for so far, decoding here what
    // the worker has not started, and runs their callbacks before returning. Loads that those
    // callbacks ask for stay asynchronous.
    void waitForAsyncLoads();
    // Asynchronous loads not yet handed to their callbacks.
    size_t getAsyncLoadCount() const;
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the texture cached under this key (a path or a texture's own path) when the cache
    // holds the only reference: nothing shows it any more.
    void removeTextureForKeyIfUnused(const std::string& key);
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const;
    // Bytes of GL memory the cached textures hold (RGBA8888: 4 per pixel), for statistics.
    size_t getTotalBytes() const;

protected:
    TextureCache() = default;
    ~TextureCache() override;
    bool init(Scheduler* scheduler);

private:
    struct AsyncRequest;
    std::string keyForPath(const std::string& path) const;
    void workerLoop();
    // Any thread: decodes off the autorelease pool; the image belongs to the request until
    // the main thread has made its texture. Null when the file does not decode.
    static std::unique_ptr<Image> decodeFile(const std::string& fullPath);
    // Queues a finished (or failed) request for the main thread.
    void deliver(std::shared_ptr<AsyncRequest> request);
    // With _mutex held: queues the request; true when a finishing pass must be posted.
    bool queueDelivered(std::shared_ptr<AsyncRequest> request);
    void postFinishing();
    // Main thread: hands queued requests to their callbacks until budgetMs of wall time has
    // passed (at least one; a negative budget finishes them all).
    void finishDelivered(double budgetMs);
    void finish(AsyncRequest& request);

    Map<std::string, Texture2D*> _textures;
    Scheduler* _scheduler = nullptr;
    std::thread _worker;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    // Signalled whenever the worker finishes a picture.
    std::condition_variable _decoded;
    std::deque<std::shared_ptr<AsyncRequest>> _pending;   // waiting for the worker
    std::deque<std::shared_ptr<AsyncRequest>> _delivered; // waiting for the main thread
    int _decoding = 0;                                    // taken by the worker, not yet delivered
    bool _finishingPosted = false;
    bool _stop = false;
    std::shared_ptr<std::atomic<bool>> _alive;
};

} // namespace engine
