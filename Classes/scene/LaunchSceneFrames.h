#pragma once
// The launch splash's pictures as sprite frames, streamed so the splash shows its first frame
// as soon as that one picture is decoded: the others load through the texture cache's worker
// a few frames ahead of the animation while it plays. A frame about to show whose picture has
// not arrived yet is loaded on the spot (so the animation keeps its timing and never shows a
// stand-in), and the pictures of frames already shown are given back to free their memory.

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
} // namespace engine

class LaunchSceneFrames : public std::enable_shared_from_this<LaunchSceneFrames> {
public:
    // Frames requested ahead of the one showing.
    static constexpr size_t kAhead = 8;

    // paths in showing order; null (the texture cache has logged why) when the first
    // picture cannot be loaded.
    static std::shared_ptr<LaunchSceneFrames> create(std::vector<std::string> paths);

    size_t count() const { return _entries.size(); }
    // The frame object of picture i; it gets its picture when that arrives.
    engine::SpriteFrame* frame(size_t i) const { return _entries[i].frame.get(); }

    // Before `frame` shows: makes sure its picture is there, gives back the pictures of the
    // frames before it and requests the next ones. False only when its picture is missing
    // (the picture shown stays); a frame that is not one of ours may show as it is.
    bool prepare(engine::SpriteFrame* frame);

private:
    enum class State { Waiting, Requested, Ready, Missing, Released };
    struct Entry {
        std::string path;
        engine::RefPtr<engine::SpriteFrame> frame;
        State state = State::Waiting;
    };

    explicit LaunchSceneFrames(std::vector<std::string> paths);
    void fill(size_t i, engine::Texture2D* texture);
    void arrived(size_t i, engine::Texture2D* texture);
    void requestUpTo(size_t last);
    void release(size_t i);

    std::vector<Entry> _entries;
    size_t _nextRequest = 1;
};
