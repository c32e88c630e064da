#pragma once
// The bridge to the host's platform services (com.common.android.system.SystemFunction):
// alert, toast, media re-scan, asset counts, storage root, device queries, rating, e-mail.
// Without the host each call logs and gives a neutral answer.

#include "hostbridge/JniBridge.h"

#include <string>

class SystemFunctionJNI : public JniBridge {
public:
    static SystemFunctionJNI* getInstance();
    // The host's nativeDestroy: the bridge and its references go; the next getInstance() makes a new one.
    static void destroyInstance();
    ~SystemFunctionJNI() override;

    bool init(JNIEnv* env, jobject object);

    void popAlertDialog(const char* message);
    void makeToast(const char* message);
    void refreshDCIM(const std::string& path);
    int listAssetFiles(const std::string& folder);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void rateUs();
    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* picturePath);
    virtual void endSession();
    bool hasRated();

private:
    SystemFunctionJNI() = default;
    // Calls a ()Z host method; `fallback` (with the log) when it cannot.
    bool callBool(const jmethodID& method, const char* operation, bool fallback);
    void callWithString(const jmethodID& method, const char* operation, const char* failLog, const char* text);
    // Calls a ()V host method, logging the call; only a log when it cannot.
    void callVoid(const jmethodID& method, const char* operation);

    jmethodID _popAlertDialog = nullptr;
    jmethodID _makeToast = nullptr;
    jmethodID _refreshDCIM = nullptr;
    jmethodID _listAssetFiles = nullptr;
    jmethodID _getSdCardPath = nullptr;
    jmethodID _checkNetworkAvailable = nullptr;
    jmethodID _isTablet = nullptr;
    jmethodID _densityScale = nullptr;
    jmethodID _rateUs = nullptr;
    jmethodID _sendMailByIntent = nullptr;
    jmethodID _sendEmailAndFilePic = nullptr;
    jmethodID _endSession = nullptr;
    jmethodID _isRate = nullptr;
};
