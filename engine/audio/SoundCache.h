#pragma once
// Decoded sounds kept by full path: effects as whole chunks, music as streams. A missing or
// undecodable file gets one log line and is remembered as bad, so a sound played every
// frame does not flood the log.

#include <map>
#include <memory>
#include <set>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SoundCache {
public:
    struct ChunkDeleter { void operator()(Mix_Chunk* c) const; };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    SoundCache() = default;
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // The full path of a sound name through the search paths; "" (and a log line) when missing.
    std::string resolve(const std::string& name);

    // Null (after one log line per file) when the file is missing or cannot be decoded.
    // With a pitch other than 1, a resampled copy (kept for the next play at that pitch);
    // the plain chunk when the copy cannot be made.
    Mix_Chunk* getEffect(const std::string& name, float pitch = 1.f);
    _Mix_Music* getMusic(const std::string& name);

    // Decodes a whole effect file's bytes (WAV, OGG, MP3, ... as the mixer knows them) into the
    // open device's format; null (with the mixer's reason in `error`) when it cannot.
    static ChunkPtr decodeEffect(const std::string& bytes, std::string& error);

    void unloadEffect(const std::string& name);
    // The caller makes sure the music is not playing.
    void unloadMusic(const std::string& name);
    void clear();

private:
    struct MusicDeleter { void operator()(_Mix_Music* m) const; };

    bool reportOnce(const std::string& key, const char* what, const std::string& name,
                    const char* detail);

    std::map<std::string, ChunkPtr> _effects;
    // Keyed by full path and pitch in hundredths.
    std::map<std::pair<std::string, int>, ChunkPtr> _pitched;
    std::map<std::string, std::unique_ptr<_Mix_Music, MusicDeleter>> _music;
    std::set<std::string> _reported;
};

} // namespace engine
