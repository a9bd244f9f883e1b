// The keys of the match save in the key-value store.
#pragma once
#include <string>

namespace Zorvat::SaveKeys {

// Holds the key strings of the match save in one place, so the code that writes a value and the
// code that reads it back use the same text. Fixed keys are plain constants. Keys for elements,
// towers and list entries are put together by the helpers at the end from a prefix, a decimal
// number and, for towers, a suffix. Changing a string makes that value unfindable in saves already
// written.
inline constexpr const char* kMap = "ZorMap";
inline constexpr const char* kMode = "ZorMode";
inline constexpr const char* kDifficulty = "Difficulty";
inline constexpr const char* kRush = "ZorRush";
inline constexpr const char* kChaos = "ZorChaos";
inline constexpr const char* kRandom = "ZorRandom";
inline constexpr const char* kGod = "ZorGod";
inline constexpr const char* kGameDuration = "ZorGameDuration";
inline constexpr const char* kLife = "ZorLife";
inline constexpr const char* kMana = "ZorMana";
inline constexpr const char* kStartMana = "ZorStartMana";
inline constexpr const char* kInterest = "ZorInterest";
inline constexpr const char* kGold = "ZorGold";
inline constexpr const char* kScore = "ZorScore";
inline constexpr const char* kElementPrefix = "ZorE";
inline constexpr const char* kWaveIdx = "waveIdx";
inline constexpr const char* kSaveExist = "SaveExist";

inline constexpr const char* kTowerPrefix = "ZorTower_";
inline constexpr const char* kTowerCount = "ZorTower_Count";
inline constexpr const char* kIndex = "_Index";
inline constexpr const char* kInstanceID = "_InstanceID";
inline constexpr const char* kPosX = "_PosX";
inline constexpr const char* kPosY = "_PosY";
inline constexpr const char* kPosZ = "_PosZ";
inline constexpr const char* kIsClone = "_IsClone";
// Refers to the parent by its instance id, not by its position in the saved list.
inline constexpr const char* kCloneParentID = "_CloneParentID";
inline constexpr const char* kCloneTimer = "_CloneTimer";
inline constexpr const char* kClonedCD = "_ClonedCD";
inline constexpr const char* kIsUpWZor = "_IsUpWZor";
// Written only for an upgraded tower, so it is read only when kIsUpWZor is 1.
inline constexpr const char* kUpWZorType = "_UpWZorType";

inline constexpr const char* kTypeListCount = "ZorTypeList_Count";
inline constexpr const char* kTypeListPrefix = "ZorTypeList_";
inline constexpr const char* kABListCount = "ZorABList_Count";
inline constexpr const char* kABListPrefix = "ZorABList_";

// A flag of 0 or 1; the boss keys below are written only with 1.
inline constexpr const char* kBoss = "ZorBoss";
inline constexpr const char* kBossType = "ZorBoss_Type";
inline constexpr const char* kBossHP = "ZorBoss_HP";
inline constexpr const char* kBossWaypoint = "ZorBoss_wpID";
inline constexpr const char* kBossPosX = "ZorBoss_PosX";
inline constexpr const char* kBossPosY = "ZorBoss_PosY";
inline constexpr const char* kBossPosZ = "ZorBoss_PosZ";

// Numbers start at 0: Element(2) gives "ZorE2".
inline std::string Element(int element) {
    return kElementPrefix + std::to_string(element);
}
// The position is the tower's place in the saved list, so Tower(3, kPosX) gives "ZorTower_3_PosX".
inline std::string Tower(int position, const char* suffix) {
    return kTowerPrefix + std::to_string(position) + suffix;
}
inline std::string Entry(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

}  // namespace Zorvat::SaveKeys
