/*
 * Keeps the choices a run makes and hands them from one screen to the next. Part choices go into a
 * map through setMakeUpData, which stops a part and its "_b" partner from both being non-zero; the
 * dressing methods later walk that map and skip the zeros. The hair record holds a target number
 * that picks the picture folder. Nodes kept across scenes are retained through one shared helper,
 * so a slot is replaced or cleared by its setter.
 */
#include "manage/GameData.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* kTag = "GameData";
const std::string kPartnerSuffix = "_b";

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Holds one reference to the newest object; handing the same object again changes nothing.
template <typename T>
void exchangeRetained(T*& slot, T* next)
{
    if (slot == next) {
        return;
    }
    // Retain before release: if the old object held the last other reference to the new one,
    // releasing it first could destroy both.
    if (next) {
        next->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = next;
}
} // namespace

GameData::GameData()
{
    _makeUpDatas.clear();
    setMakeUpData("dress", 2);
    setMakeUpData("bottoms", 0);
    setMakeUpData("top", 0);
    initHairData();
}

// The sign sprite and the painted face stay with the process: at exit the engine may be gone.
// Every node the record retained (armature, sign, painted face) is let go with it.
GameData::~GameData()
{
    setGameArmature(nullptr);
    setSignSprite(nullptr);
    setMakeUpSprite(nullptr);
}

void GameData::setSignSprite(Sprite* sprite) { exchangeRetained(_signSprite, sprite); }

void GameData::setMakeUpSprite(Node* node) { exchangeRetained(_makeUpSprite, node); }

void GameData::setGameArmature(Armature* armature) { exchangeRetained(_gameArmature, armature); }

void GameData::setMakeUpData(const std::string& part, long index)
{
    auto found = _makeUpDatas.find(part);
    if (found != _makeUpDatas.end()) {
        found->second = index;
    } else {
        _makeUpDatas.emplace(part, index);
        LOGD(kTag, "save==========%s==%ld", part.c_str(), index);
    }
    // Only a name that ends in "_b" is a variant: "x_band" is a part of its own.
    std::string partner = endsWith(part, kPartnerSuffix) ? part.substr(0, part.size() - kPartnerSuffix.size())
                                                         : part + kPartnerSuffix;
    // With "top" at 3, recording "top_b" as 2 leaves "top_b" at 2 and "top" at 0. A partner
    // without an entry is not added.
    auto other = _makeUpDatas.find(partner);
    if (other != _makeUpDatas.end()) {
        other->second = 0;
    }
}

long GameData::getSaveMakeIndex(const std::string& part) const
{
    auto found = _makeUpDatas.find(part);
    return found == _makeUpDatas.end() ? kNoChoice : found->second;
}

void GameData::initAllDatas() { _makeUpDatas.clear(); }

void GameData::toMapClear()
{
    // Clearing first drops parts beyond the three set below. Those all get 1, and _useDress then
    // decides which of them a skeleton wears.
    initAllDatas();
    setMakeUpData("dress", 1);
    setMakeUpData("jacket", 1);
    setMakeUpData("pants", 1);
    setUseDress(true);
    setMakeUpSprite(nullptr);
}

void GameData::initHairData()
{
    _hairTarget = 1;
    _hairStyle = 1;
    _hairIndex = 1;
}

void GameData::setHairData(const std::string& key, const int& value)
{
    if (key == "target") {
        _hairTarget = value;
    } else if (key == "style") {
        _hairStyle = value;
    } else if (key == "index") {
        _hairIndex = value;
    }
}

void GameData::setHairTargetData(const std::string& name)
{
    static const char* const kTargets[] = {"hair_style", "pure_color", "gradual_change", "highlights"};
    for (int i = 0; i < 4; ++i) {
        if (name.find(kTargets[i]) != std::string::npos) {
            // The list order fixes the numbers 1 to 4 that initHairTo switches on: a name
            // containing "gradual_change" gives 3. A name without a match leaves the old target.
            _hairTarget = i + 1;
            return;
        }
    }
}

void GameData::setDressTypeIndex(const std::string& type, long index) { _dressTypeIndex[type] = index; }

long GameData::getDressTypeIndex(const std::string& type) const
{
    auto found = _dressTypeIndex.find(type);
    return found == _dressTypeIndex.end() ? -1 : found->second;
}

void GameData::clearAllData()
{
    _modelId = 0;
    _dressTypeIndex.clear();
    // Detached before the setter drops the reference held here, so the sprite is still alive
    // during the removal.
    if (_signSprite) {
        _signSprite->removeFromParent();
    }
    setSignSprite(nullptr);
    if (_gameArmature) {
        _gameArmature->removeFromParent();
    }
    setGameArmature(nullptr);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("studio/animation/dress/dress_hair.ExportJson");
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool GameData::isShouldRateUs()
{
    // Asking has a side effect: after three entries the answer is false, after a fourth it is true
    // and the count restarts, so four more are needed.
    if (_rated || _moduleEntries <= 3) {
        return false;
    }
    _moduleEntries = 0;
    return true;
}
