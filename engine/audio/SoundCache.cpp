/*
 * Turns sound names into loaded mixer objects and keeps them for later plays. A request goes
 * through resolve to a full path, which is the key of the effect and music maps, so two names for
 * one file share an entry. Effects are read whole, checked by waveProblem and decoded by
 * decodeEffect, and pitched copies are then made from the cached plain chunk. The maps own what
 * they hold, so returned pointers last only until the matching unload, clear or the destructor.
 * Failures pass through reportOnce, which shares one set of keys.
 */
#include "engine/audio/SoundCache.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/PitchShift.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

namespace engine {

namespace {
constexpr const char* TAG = "audio";
// Below this a WAV's rate is no sound rate: converting it to the device's would multiply it.
constexpr uint32_t kLowestWaveRate = 4000;

// The caller must ensure four bytes exist from `at`. Going through unsigned char stops bytes of
// 0x80 and above from sign-extending: 44 AC 00 00 gives 0x44 + 0xAC * 256 = 44100.
uint32_t littleEndian32(const std::string& bytes, size_t at)
{
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The mixer allocates what a WAV's headers claim before it reads the data: a chunk longer than
// the bytes after it, or an absurd sample rate, is refused here. "" when the bytes are no WAV
// or a sound one.
const char* waveProblem(const std::string& bytes)
{
    // Data that doesn't start as RIFF passes here and is left for the mixer's decoders to judge.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return "";
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t length = littleEndian32(bytes, at + 4);
        // The loop condition guarantees the eight header bytes, so the subtraction cannot wrap. In
        // a 100-byte file a chunk at 12 has 80 bytes after its header, so a length of 81 is
        // refused.
        if (length > bytes.size() - at - 8) return "a chunk is longer than the file";
        // The sample rate sits four bytes into the chunk's data, hence at + 12; a length of at
        // least 8 keeps that read inside the chunk.
        if (bytes.compare(at, 4, "fmt ") == 0 && length >= 8 &&
            littleEndian32(bytes, at + 12) < kLowestWaveRate) {
            return "its sample rate is too low";
        }
        // Chunks are padded to an even size: one at 12 with length 5 puts the next at 12 + 8 + 5 +
        // 1 = 26.
        at += 8 + size_t(length) + (length & 1);
    }
    return "";
}
} // namespace

void SoundCache::ChunkDeleter::operator()(Mix_Chunk* c) const { mixer().Mix_FreeChunk(c); }
void SoundCache::MusicDeleter::operator()(_Mix_Music* m) const { mixer().Mix_FreeMusic(m); }

SoundCache::~SoundCache() { clear(); }

// Returns true only when the line was logged. Missing files are keyed by requested name and bad
// ones by full path, and the prefixes keep the two apart.
bool SoundCache::reportOnce(const std::string& key, const char* what, const std::string& name,
                            const char* detail)
{
    if (!_reported.insert(key).second) {
        return false;
    }
    LOGE(TAG, "audio: %s \"%s\": %s", what, name.c_str(), detail);
    return true;
}

std::string SoundCache::resolve(const std::string& name)
{
    if (name.empty()) {
        reportOnce("missing:", "empty sound name", name, "nothing to play");
        return "";
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        reportOnce("missing:" + name, "sound file not found", name, "nothing plays");
    }
    return full;
}

// The plain chunk is loaded and cached even when only a pitched copy is wanted, since copies are
// made from it. Failures are not cached: a later call tries the file again, and only the log line
// is held back.
Mix_Chunk* SoundCache::getEffect(const std::string& name, float pitch)
{
    std::string full = resolve(name);
    if (full.empty()) {
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    auto it = _effects.find(full);
    if (it != _effects.end()) {
        chunk = it->second.get();
    } else {
        std::string bytes, problem;
        if (!FileUtils::readRegularFile(full, bytes, problem)) {
            reportOnce("bad:" + full, "cannot read effect", full, problem.c_str());
            return nullptr;
        }
        ChunkPtr decoded = decodeEffect(bytes, problem);
        if (!decoded) {
            reportOnce("bad:" + full, "cannot decode effect", full, problem.c_str());
            return nullptr;
        }
        chunk = decoded.get();
        _effects[full] = std::move(decoded);
    }
    if (PitchShift::isUnity(pitch)) {
        return chunk;
    }
    pitch = std::clamp(pitch, PitchShift::MIN_PITCH, PitchShift::MAX_PITCH);
    // Rounding to hundredths limits how many copies pile up. The copy is made from the rounded
    // value, so 1.234 and 1.23 both give key 123 and share one chunk.
    auto key = std::make_pair(full, static_cast<int>(std::lround(pitch * 100.f)));
    auto pitched = _pitched.find(key);
    if (pitched != _pitched.end()) {
        return pitched->second.get();
    }
    Mix_Chunk* copy = PitchShift::resample(*chunk, key.second / 100.f);
    if (!copy) {
        return chunk;
    }
    _pitched[key].reset(copy);
    return copy;
}

_Mix_Music* SoundCache::getMusic(const std::string& name)
{
    std::string full = resolve(name);
    if (full.empty()) {
        return nullptr;
    }
    auto it = _music.find(full);
    if (it != _music.end()) {
        return it->second.get();
    }
    // Music streams from its file while it plays; only a regular file is opened (a named pipe
    // would block the game).
    if (!FileUtils::isRegularFile(full)) {
        reportOnce("bad:" + full, "cannot read music", full, "not a regular file");
        return nullptr;
    }
    Mix_Music* music = mixer().Mix_LoadMUS(full.c_str());
    if (!music) {
        reportOnce("bad:" + full, "cannot decode music", full, mixer().Mix_GetError());
        return nullptr;
    }
    _music[full].reset(music);
    return music;
}

SoundCache::ChunkPtr SoundCache::decodeEffect(const std::string& bytes, std::string& error)
{
    // SDL_RWFromConstMem takes its size as an int, so a larger buffer would not survive the cast
    // below.
    if (bytes.size() > size_t(INT_MAX)) {
        error = "larger than the mixer reads";
        return nullptr;
    }
    if (const char* problem = waveProblem(bytes); *problem) {
        error = std::string("WAV refused: ") + problem;
        return nullptr;
    }
    // The stream reads `bytes` in place, so the buffer must outlive it; it is closed before this
    // function returns.
    SDL_RWops* stream = mixer().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream is closed here, not by the mixer: some of its decoders leave it open when they
    // refuse the data.
    ChunkPtr chunk(stream ? mixer().Mix_LoadWAV_RW(stream, 0) : nullptr);
    if (stream) mixer().SDL_RWclose(stream);
    if (!chunk) {
        error = mixer().Mix_GetError();
    }
    return chunk;
}

// Drops the plain chunk and its copies at every pitch. It asks FileUtils directly instead of
// resolve, so unloading an unknown name logs nothing.
void SoundCache::unloadEffect(const std::string& name)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    for (auto it = _pitched.begin(); it != _pitched.end();) {
        it = it->first.first == full ? _pitched.erase(it) : std::next(it);
    }
    _effects.erase(full);
}

void SoundCache::unloadMusic(const std::string& name)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    _music.erase(full);
}

void SoundCache::clear()
{
    _pitched.clear();
    _effects.clear();
    _music.clear();
    // Forgetting the reports lets a file that is still bad be logged once more.
    _reported.clear();
}

} // namespace engine
