#pragma once
// The game's front to the host's platform services: alerts, device queries, the storage
// root and album saves, asset counts, rating, e-mail, the more-games panel, the news blast.

#include <functional>
#include <string>

namespace engine {
class Image;
}

class QVTInternalLibManager {
public:
    static QVTInternalLibManager* getInstance();
    virtual ~QVTInternalLibManager() = default;

    virtual void popAlertDialog(const char* message);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Saves the picture as "<storage root>/<album>/<local time>.jpg" (RGB), calls done with
    // the result, then asks the host to re-scan the file.
    virtual void saveToAlbum(engine::Image* image, std::function<void(bool)> done, std::string album);
    virtual void rateUs();
    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* picturePath);
    virtual void endSession();
    virtual bool hasRated();

    float densityScale();
    void makeToast(const char* message);
    // The host's storage root; empty when the host gives none.
    std::string getSDCardPath();
    // The number of images in an asset folder as the host counts them (0 without a host).
    int listAssetFiles(const std::string& folder);
    void refreshDCIM(const std::string& path);
    // Makes the folder (mode 0755 under the process umask); true when made or already there.
    bool createDirectory(const char* path);
    void showMoreGames();
    void doNewsBlast();

private:
    QVTInternalLibManager() = default;
};
