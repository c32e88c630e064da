#pragma once
// The game's front to the host's more-games service: prepare the pictures, open the panel,
// read the pictures' paths; one delegate (the newest button) hears the download notice.

#include <functional>
#include <map>
#include <string>
#include <vector>

class QVTMoreGameDelegate;

// The panel's animation: the home screen uses 1, the button bar 2.
using MoreGameAnimationType = int;

class QVTMoreGameManager {
public:
    static QVTMoreGameManager* getInstance();

    void refresh();
    void show(MoreGameAnimationType type, std::map<std::string, std::string>* extra);
    std::vector<std::string> getIconsPath();
    std::string getButtonImagePath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();

    void setDelegate(QVTMoreGameDelegate* delegate) { _delegate = delegate; }
    QVTMoreGameDelegate* getDelegate() const { return _delegate; }

    std::function<void()> downloadImagesFinished;
    std::function<void()> moreGameDidAppear;
    std::function<void()> moreGameDidDisappear;

private:
    QVTMoreGameManager() = default;
    QVTMoreGameDelegate* _delegate = nullptr;
};
