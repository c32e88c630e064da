#pragma once
// Textures by file path (or any key), shared by everyone who asks for the same picture.
// Loading can run in the background: decoding happens on a worker thread and the texture is
// made and handed to the callback on the main thread through the scheduler.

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
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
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
    void deliver(std::shared_ptr<AsyncRequest> request);

    Map<std::string, Texture2D*> _textures;
    Scheduler* _scheduler = nullptr;
    std::thread _worker;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<AsyncRequest>> _pending;
    bool _stop = false;
    std::shared_ptr<std::atomic<bool>> _alive;
};

} // namespace engine
