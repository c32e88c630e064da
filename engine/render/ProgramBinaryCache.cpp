/*
 * Turns a linked GL program into a file and back. load and store both begin with filePath, which
 * hashes the driver's identity and the two sources into a name; an empty path stops them before
 * they touch the disk or the driver. store writes a 24-byte header followed by the payload, and
 * damage checks that same layout before load passes the payload to the driver. The driver's facts
 * are gathered on first use and shared by every later call.
 */
#include "engine/render/ProgramBinaryCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"

#include <EGL/egl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::programbinary {

namespace {

constexpr const char* kTag = "render";
constexpr const char* kFolder = "shader-cache/";
// damage compares these first, so changing them makes every older file that load finds be
// discarded. Change them along with the header layout.
constexpr char kMagic[4] = {'G', 'P', 'B', '1'};
// Far above any program of this engine (a few kilobytes); a larger length is a damaged file.
constexpr uint32_t kMaxBinaryBytes = 8u << 20;

// magic, driver binary format, payload length, zero, payload checksum; then the payload.
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8;

// The two pointers may be null while available is false. load and store call them unchecked
// because filePath gives no path in that case.
struct Driver {
    bool available = false;
    PFNGLGETPROGRAMBINARYOESPROC getBinary = nullptr;
    PFNGLPROGRAMBINARYOESPROC setBinary = nullptr;
    std::vector<GLint> formats;
    std::string identity;
};

std::string glString(GLenum name)
{
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

const Driver& driver()
{
    // Runs once per process and the answer stays. Without a current context glGetString gives
    // null, the extension is not found, and the cache would remain off until the process ends.
    static const Driver d = [] {
        Driver found;
        const std::string extensions = glString(GL_EXTENSIONS);
        if (extensions.find("GL_OES_get_program_binary") == std::string::npos) return found;
        GLint count = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &count);
        if (count <= 0) return found;
        found.formats.resize(size_t(count));
        glGetIntegerv(GL_PROGRAM_BINARY_FORMATS_OES, found.formats.data());
        found.getBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(
            eglGetProcAddress("glGetProgramBinaryOES"));
        found.setBinary =
            reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(eglGetProcAddress("glProgramBinaryOES"));
        // The driver, and the attribute slots every program is linked with: a binary holds
        // the slots it was linked with, so other slots must not find it.
        found.identity = glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' +
                         glString(GL_VERSION);
        for (const GLProgram::AttributeSlot& a : GLProgram::ATTRIBUTE_SLOTS) {
            found.identity += '\n' + std::string(a.name) + '=' + std::to_string(a.slot);
        }
        found.available = found.getBinary && found.setBinary;
        return found;
    }();
    return d;
}

// 64-bit FNV-1a; the multiplication wraps modulo 2^64. Passing an earlier result as `hash`
// continues it, as if the pieces were one run of bytes, and a size of 0 returns it unchanged.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string folder() { return FileUtils::getInstance()->getWritablePath() + kFolder; }

// Why the stored bytes cannot be a binary of ours; "" when they can.
const char* damage(const std::string& bytes, uint32_t& format, uint32_t& length)
{
    // Must come first: the copies below read up to byte 24, and the subtraction in the length
    // check would wrap on a shorter file.
    if (bytes.size() < kHeaderBytes) return "shorter than its header";
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "not a shader binary";
    uint64_t checksum = 0;
    std::memcpy(&format, bytes.data() + 4, 4);
    std::memcpy(&length, bytes.data() + 8, 4);
    std::memcpy(&checksum, bytes.data() + 16, 8);
    // The payload must fill the rest of the file exactly: a file of 1024 bytes has to say 1000.
    // This also bounds the checksum's read.
    if (length == 0 || length > kMaxBinaryBytes || bytes.size() - kHeaderBytes != length) {
        return "its length does not match";
    }
    if (fnv1a(bytes.data() + kHeaderBytes, length) != checksum) return "its checksum does not match";
    const std::vector<GLint>& formats = driver().formats;
    if (std::find(formats.begin(), formats.end(), GLint(format)) == formats.end()) {
        return "in a format this driver does not take";
    }
    return "";
}

void discard(const std::string& path, const char* why)
{
    LOGW(kTag, "render: stored shader binary \"%s\" %s; compiling the shaders", path.c_str(), why);
    FileUtils::getInstance()->removeFile(path);
}

} // namespace

std::string filePath(const char* vertexSource, const char* fragmentSource)
{
    const Driver& d = driver();
    if (!d.available) return "";
    uint64_t hash = fnv1a(d.identity.data(), d.identity.size());
    // The + 1 hashes the terminating zero too, which separates the sources: without it "ab" with
    // "c" and "a" with "bc" would share a name.
    hash = fnv1a(vertexSource, std::strlen(vertexSource) + 1, hash);
    hash = fnv1a(fragmentSource, std::strlen(fragmentSource) + 1, hash);
    char name[32];
    // Sixteen padded hex digits and ".bin" take 20 characters, plus the terminator.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return folder() + name;
}

GLuint load(const char* vertexSource, const char* fragmentSource)
{
    const std::string path = filePath(vertexSource, fragmentSource);
    if (path.empty()) return 0;
    std::string bytes, problem;
    bool missing = false;
    if (!FileUtils::readRegularFile(path, bytes, problem, &missing)) {
        // A missing file is the ordinary miss, so it passes without a log line or a removal.
        if (!missing) discard(path, ("cannot be read: " + problem).c_str());
        return 0;
    }
    uint32_t format = 0, length = 0;
    if (const char* why = damage(bytes, format, length); *why) {
        discard(path, (std::string("is damaged: ") + why).c_str());
        return 0;
    }
    GLuint program = glCreateProgram();
    driver().setBinary(program, GLenum(format), bytes.data() + kHeaderBytes, GLint(length));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // The driver may turn down a binary that passed every check here, so the link status decides.
    // On success the caller owns the program.
    if (!ok) {
        glDeleteProgram(program);
        discard(path, "is refused by the driver");
        return 0;
    }
    return program;
}

void store(GLuint program, const char* vertexSource, const char* fragmentSource)
{
    const std::string path = filePath(vertexSource, fragmentSource);
    if (path.empty()) return;
    FileUtils* files = FileUtils::getInstance();
    const std::string dir = folder();
    if (!files->createDirectory(dir)) {
        // Once for the folder, not once for every program.
        static std::string toldOf;
        if (toldOf != dir) {
            LOGW(kTag, "render: cannot make the folder \"%s\"; shader binaries are not stored",
                 dir.c_str());
            toldOf = dir;
        }
        return;
    }
    GLint length = 0;
    // Zero for a program that is not linked, which then stores nothing.
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0 || uint32_t(length) > kMaxBinaryBytes) return;
    std::vector<unsigned char> file(kHeaderBytes + size_t(length));
    GLsizei written = 0;
    GLenum format = 0;
    // The payload goes straight to its final place; the header is filled in afterwards, once the
    // format and real size are known. `written` starts at 0, so a call that fails without setting
    // it is caught below.
    driver().getBinary(program, length, &written, &format, file.data() + kHeaderBytes);
    if (written <= 0 || written > length) {
        LOGW(kTag, "render: the driver gave no binary for \"%s\"; it is not stored", path.c_str());
        return;
    }
    // The driver may write less than it announced. The surplus has to go, since damage compares
    // the stored length with the file size.
    file.resize(kHeaderBytes + size_t(written));
    const uint32_t format32 = format, length32 = uint32_t(written), zero = 0;
    const uint64_t checksum = fnv1a(file.data() + kHeaderBytes, size_t(written));
    std::memcpy(file.data(), kMagic, 4);
    std::memcpy(file.data() + 4, &format32, 4);
    std::memcpy(file.data() + 8, &length32, 4);
    std::memcpy(file.data() + 12, &zero, 4);
    std::memcpy(file.data() + 16, &checksum, 8);

    // Written aside and renamed, so a start that is cut short (or a second game writing the
    // same program) never leaves half a file under the real name.
    const std::string staged = path + "." + std::to_string(::getpid()) + ".tmp";
    if (!files->writeDataToFile(file, staged)) return;
    if (std::rename(staged.c_str(), path.c_str()) != 0) {
        LOGW(kTag, "render: cannot put the shader binary in place as \"%s\"", path.c_str());
        files->removeFile(staged);
    }
}

} // namespace engine::programbinary
