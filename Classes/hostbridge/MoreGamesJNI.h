#pragma once
// The bridge to the host's more-games service (com.common.android.moregame.MoreGamesJni):
// the panel, the downloaded button pictures and app icons, and the download notice.

#include "hostbridge/JniBridge.h"

#include <map>
#include <string>
#include <vector>

class MoreGamesJNI : public JniBridge {
public:
    static MoreGamesJNI* getInstance();
    bool init(JNIEnv* env, jobject object);

    void initMoreGame();
    void refresh();
    // The panel; `extra` goes to the host as a HashMap (empty when null).
    void show(int type, std::map<std::string, std::string>* extra);
    std::vector<std::string> getIconsPath();
    std::string getButtonImagePath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();

    // The host's notice that its pictures are downloaded.
    void onDownloadImagesFinished();

private:
    MoreGamesJNI() = default;
    void callVoid(const jmethodID& method, const char* failLog);
    std::string callPath(const jmethodID& method, const char* failLog, const char* nullLog);

    jmethodID _init = nullptr;
    jmethodID _refreshIcons = nullptr;
    jmethodID _show = nullptr;
    jmethodID _getIconsPath = nullptr;
    jmethodID _getButtonImagePath = nullptr;
    jmethodID _getDefaultAppIconPath = nullptr;
    jmethodID _getFirstAppIconPath = nullptr;
    jmethodID _getSmallButtonImagePath = nullptr;
};
