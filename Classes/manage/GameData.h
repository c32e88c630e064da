#pragma once
// The state of the current run that outlives a scene: the player's make-up and clothing
// choices, the painted face handed between the makeover screens, first-visit and more-games
// flags, the rate-us counter and the hair record. Nothing is stored: every run starts fresh.

#include "util/SingleTon.h"

#include "engine/base/Types.h"

#include <map>
#include <string>

namespace engine {
class Armature;
class Node;
class SkeletonAnimation;
class Sprite;
} // namespace engine

class GameData : public SingleTon<GameData> {
    friend class SingleTon<GameData>;

public:
    // What getSaveMakeIndex answers for a part nothing was recorded for.
    static constexpr long kNoChoice = 0xffff;

    ~GameData() override;

    virtual int getModelId() const { return _modelId; }
    virtual void setModelId(int id) { _modelId = id; }
    virtual std::string getHairName() const { return _hairName; }
    virtual void setHairName(std::string name) { _hairName = std::move(name); }
    virtual engine::Sprite* getSignSprite() const { return _signSprite; }
    virtual void setSignSprite(engine::Sprite* sprite);
    virtual bool getFirstInMap() const { return _firstInMap; }
    virtual void setFirstInMap(bool value) { _firstInMap = value; }
    virtual engine::Armature* getGameArmature() const { return _gameArmature; }
    virtual void setGameArmature(engine::Armature* armature);
    virtual int getFingerId() const { return _fingerId; }
    virtual void setFingerId(int id) { _fingerId = id; }
    virtual engine::Node* getMakeUpSprite() const { return _makeUpSprite; }
    virtual void setMakeUpSprite(engine::Node* node);
    virtual bool getUseDress() const { return _useDress; }
    virtual void setUseDress(bool value) { _useDress = value; }
    virtual bool getisClockMoreGame() const { return _clockMoreGame; }
    virtual void setisClockMoreGame(bool value) { _clockMoreGame = value; }
    virtual long getEyeId() const { return _eyeId; }
    virtual void setEyeId(long id) { _eyeId = id; }
    virtual long getHairId() const { return _hairId; }
    virtual void setHairId(long id) { _hairId = id; }
    virtual long getEarringId() const { return _earringId; }
    virtual void setEarringId(long id) { _earringId = id; }
    virtual long getNecklaceId() const { return _necklaceId; }
    virtual void setNecklaceId(long id) { _necklaceId = id; }
    virtual long getHeadwearId() const { return _headwearId; }
    virtual void setHeadwearId(long id) { _headwearId = id; }
    virtual bool getFirstHome() const { return _firstHome; }
    virtual void setFirstHome(bool value) { _firstHome = value; }
    virtual long getBottomsId() const { return _bottomsId; }
    virtual void setBottomsId(long id) { _bottomsId = id; }
    virtual engine::Vec4 getPosCut() const { return _posCut; }
    virtual void setPosCut(engine::Vec4 pos) { _posCut = pos; }
    virtual bool getUseCut() const { return _useCut; }
    virtual void setUseCut(bool value) { _useCut = value; }
    virtual bool getIsUseGrow() const { return _useGrow; }
    virtual void setIsUseGrow(bool value) { _useGrow = value; }
    virtual engine::Vec2 getPosGrow() const { return _posGrow; }
    virtual void setPosGrow(engine::Vec2 pos) { _posGrow = pos; }
    virtual std::string getToolUseName() const { return _toolUseName; }
    virtual void setToolUseName(std::string name) { _toolUseName = std::move(name); }

    // Records a part's chosen index and resets its "_b" partner (a part and its "_b" variant
    // exclude each other).
    void setMakeUpData(const std::string& part, long index);
    long getSaveMakeIndex(const std::string& part) const;
    const std::map<std::string, long>& getMakeUpDatas() const { return _makeUpDatas; }
    void initAllDatas();
    // The map's reset of the makeover chain: the default outfit and no painted face.
    void toMapClear();

    void initHairData();
    void setHairData(const std::string& key, const int& value);
    void setHairTargetData(const std::string& name);
    int getHairTarget() const { return _hairTarget; }
    int getHairStyle() const { return _hairStyle; }
    int getHairIndex() const { return _hairIndex; }

    void setDressTypeIndex(const std::string& type, long index);
    long getDressTypeIndex(const std::string& type) const;

    // Put the saved choices on a model: on a skeleton's slots (the string is not used), or on
    // a bone armature's "<part>_1" bones with the pictures under `root`.
    void initMakeToDressSpine(engine::SkeletonAnimation* model, const std::string& unused);
    void initMakeToDress(engine::Armature* model, const std::string& root);
    // The hair picture the hair record names, on the slot "hair_1".
    void initHairTo(engine::SkeletonAnimation* model);
    // Moves the kept armature under `parent`.
    void showArmatureInNode(engine::Node* parent);

    void clearAllData();
    void initGameArmature() {}

    // The rate-us prompt comes after more than three makeover-screen entries.
    void setInModeule() { ++_moduleEntries; }
    bool isShouldRateUs();
    void setRateUs() { _rated = true; }

protected:
    GameData();

private:
    int _modelId = 0;
    std::string _hairName = "1";
    engine::Sprite* _signSprite = nullptr;
    bool _firstInMap = false;
    std::map<std::string, long> _dressTypeIndex;
    engine::Armature* _gameArmature = nullptr;
    int _fingerId = 0;
    engine::Node* _makeUpSprite = nullptr;
    bool _useDress = false;
    bool _clockMoreGame = false;
    long _eyeId = 0;
    long _hairId = 0;
    long _earringId = 0;
    long _necklaceId = 0;
    long _headwearId = 0;
    bool _firstHome = false;
    long _bottomsId = 0;
    bool _rated = false;
    int _moduleEntries = 0;
    std::map<std::string, long> _makeUpDatas;
    int _hairTarget = 1;
    int _hairStyle = 1;
    int _hairIndex = 1;
    engine::Vec4 _posCut;
    bool _useCut = false;
    bool _useGrow = false;
    engine::Vec2 _posGrow;
    std::string _toolUseName;
};
