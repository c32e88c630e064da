/*
 * Gives the game a single front for platform services. Most methods pass straight on to
 * SystemFunctionJNI, while the more-games panel and the news blast go to their own bridges. Album
 * saving is the part with logic of its own: it asks the host for the storage root, makes the
 * folder, picks an unused file name, writes the picture, reports the result and asks for a
 * re-scan.
 */
#include "hostbridge/QVTInternalLibManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "hostbridge/MoreGamesJNI.h"
#include "hostbridge/NewBlastJNI.h"
#include "hostbridge/SystemFunctionJNI.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace {
const char* const kTag = "from jni";

bool isDirectory(const std::string& path)
{
    struct stat info {};
    // st_mode is read only when stat() succeeded. stat() follows symbolic links, so a link to a
    // directory counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The album's file for a picture taken now. A second picture in the same second gets a
// numbered name instead of replacing the first.
std::string albumFilePath(const std::string& folder)
{
    std::time_t now = static_cast<std::time_t>(engine::Clock::epochSeconds());
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 with day 5 give "2024-03-05".
    std::printf("%d-%02d-%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
    char name[100];
    std::snprintf(name, sizeof(name), "%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string path = folder + "/" + name + ".jpg";
    // The plain name is tried first, then "name (2).jpg", "name (3).jpg" and so on. The bound on n
    // ends the search at (999).
    for (int n = 2; exists(path) && n < 1000; ++n) {
        path = folder + "/" + name + " (" + std::to_string(n) + ").jpg";
    }
    return path;
}
} // namespace

QVTInternalLibManager* QVTInternalLibManager::getInstance()
{
    static QVTInternalLibManager* instance = new QVTInternalLibManager();
    return instance;
}

void QVTInternalLibManager::popAlertDialog(const char* message)
{
    SystemFunctionJNI::getInstance()->popAlertDialog(message);
}

bool QVTInternalLibManager::checkNetworkAvailable()
{
    return SystemFunctionJNI::getInstance()->checkNetworkAvailable();
}

bool QVTInternalLibManager::isTablet()
{
    return SystemFunctionJNI::getInstance()->isTabletAvailable();
}

bool QVTInternalLibManager::hasRated()
{
    return SystemFunctionJNI::getInstance()->hasRated();
}

float QVTInternalLibManager::densityScale()
{
    return SystemFunctionJNI::getInstance()->densityScale();
}

void QVTInternalLibManager::rateUs()
{
    SystemFunctionJNI::getInstance()->rateUs();
}

void QVTInternalLibManager::sendEmail(const char* subject, const char* body)
{
    SystemFunctionJNI::getInstance()->sendEmail(subject, body);
}

void QVTInternalLibManager::sendEmailAndFilePic(const char* subject, const char* body, const char* picturePath)
{
    SystemFunctionJNI::getInstance()->sendEmailAndFilePic(subject, body, picturePath);
}

void QVTInternalLibManager::endSession()
{
    SystemFunctionJNI::getInstance()->endSession();
}

void QVTInternalLibManager::makeToast(const char* message)
{
    SystemFunctionJNI::getInstance()->makeToast(message);
}

std::string QVTInternalLibManager::getSDCardPath()
{
    return SystemFunctionJNI::getInstance()->getSdCardPath();
}

int QVTInternalLibManager::listAssetFiles(const std::string& folder)
{
    return SystemFunctionJNI::getInstance()->listAssetFiles(folder);
}

void QVTInternalLibManager::refreshDCIM(const std::string& path)
{
    SystemFunctionJNI::getInstance()->refreshDCIM(path);
}

bool QVTInternalLibManager::createDirectory(const char* path)
{
    if (!path || !*path) {
        return false;
    }
    // mkdir() makes one level only, so the parent folder must already exist.
    if (mkdir(path, 0755) == 0) {
        return true;
    }
    // EEXIST is also reported when a plain file has that name, hence the second test. errno is
    // compared first, before the stat() in isDirectory() can change it.
    return errno == EEXIST && isDirectory(path);
}

// Runs from start to end within the call, and a non-empty done is called once on either path,
// before this returns. An empty std::function would throw when called, so it is tested each time.
void QVTInternalLibManager::saveToAlbum(engine::Image* image, std::function<void(bool)> done, std::string album)
{
    std::string root = getSDCardPath();
    if (root.empty()) {
        // Without a storage root the picture would land in the file system's root.
        LOGE(kTag, "saveToAlbum: the host gives no storage root; \"%s\" is not saved", album.c_str());
        if (done) {
            done(false);
        }
        return;
    }
    // With root "/sdcard" and album "Game" the picture becomes "/sdcard/Game/2024-03-05
    // 14:07:09.jpg".
    std::string folder = root + "/" + album;
    // The result is not needed here: if the folder is missing, the write below fails and done
    // receives false.
    createDirectory(folder.c_str());
    std::string path = albumFilePath(folder);
    // A null image takes the same path as a failed write: a log line and done(false).
    bool ok = image && image->saveToFile(path, true);
    if (!ok) {
        LOGE(kTag, "saveToAlbum: cannot write %s", path.c_str());
    }
    if (done) {
        done(ok);
    }
    refreshDCIM(path);
}

void QVTInternalLibManager::showMoreGames()
{
    MoreGamesJNI::getInstance()->show(1, nullptr);
}

void QVTInternalLibManager::doNewsBlast()
{
    NewBlastJNI::getInstance()->doNewsBlast();
}
