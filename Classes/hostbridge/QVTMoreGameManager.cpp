/*
 * Passes the game's more-games requests on to MoreGamesJNI. No path is cached here, so each getter
 * asks the bridge anew. The delegate and the three callbacks are only stored on this object; none
 * of these methods calls them.
 */
#include "hostbridge/QVTMoreGameManager.h"

#include "hostbridge/MoreGamesJNI.h"

QVTMoreGameManager* QVTMoreGameManager::getInstance()
{
    // Created by the first call and never deleted, so the pointer stays valid for the whole run.
    static QVTMoreGameManager* instance = new QVTMoreGameManager();
    return instance;
}

void QVTMoreGameManager::refresh()
{
    MoreGamesJNI::getInstance()->initMoreGame();
}

void QVTMoreGameManager::show(MoreGameAnimationType type, std::map<std::string, std::string>* extra)
{
    MoreGamesJNI::getInstance()->show(type, extra);
}

std::vector<std::string> QVTMoreGameManager::getIconsPath()
{
    return MoreGamesJNI::getInstance()->getIconsPath();
}

std::string QVTMoreGameManager::getButtonImagePath()
{
    return MoreGamesJNI::getInstance()->getButtonImagePath();
}

std::string QVTMoreGameManager::getDefaultAppIconPath()
{
    return MoreGamesJNI::getInstance()->getDefaultAppIconPath();
}

std::string QVTMoreGameManager::getFirstAppIconPath()
{
    return MoreGamesJNI::getInstance()->getFirstAppIconPath();
}

std::string QVTMoreGameManager::getSmallButtonImagePath()
{
    return MoreGamesJNI::getInstance()->getSmallButtonImagePath();
}
