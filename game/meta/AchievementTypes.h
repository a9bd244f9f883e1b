// The achievement enumerations and the interfaces the tracker and the screens work on.
#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace Zorvat {

// The icon of an achievement or a tower record; 0 for none.
using AchievementIcon = engine::TextureId;

enum class acType : int {
    WinClassic = 0,
    WinExpress = 1,
    WinGrove = 2,
    WinLava = 3,
    WinRuins = 4,
    BuildPeriodic = 5,
    AllFire = 6,
    AllNature = 7,
    AllEarth = 8,
    AllLight = 9,
    AllDark = 10,
    AllWater = 11,
    WinRandom = 12,
    WinChaos = 13,
    WinRush = 14,
    AllDamageTypes = 15,
    AllTowers = 16,
    TenTrickeryClones = 17,
    HalfMilScore = 18,
    MilScore = 19,
    TenThousandInterestOneGame = 20,
    OneFiftyThousandNetworthBeatGame = 21,
    ClassicUnderFortyMinutes = 22,
    ExpressUnderFifteenMinutes = 23,
    BeatGameWithoutLosingALife = 24,
    WinAllModes = 25,
    BeatFifthBoseWaveInClassic = 26,
    WinWithFiveOrLessTypesOfTowers = 27,
    WinWithNineTowers = 28,
    ClassicWithTierOneAndPeriodic = 29,
};

enum class acCategory : int {
    Tower = 0,
    EndGameEasy = 1,
    EndGameHard = 2,
    InGame = 3,
    Time = 4,
    Money = 5,
    Wave = 6,
    NotDone = 7,
};

// What an unlock announcement carries: an achievement or a tower record alike.
class IAchieveable {
  public:
    virtual ~IAchieveable() = default;
    virtual const std::string& Name() const = 0;
    virtual int Difficulty() const = 0;
    virtual AchievementIcon Icon() const = 0;
};

// A record whose unlock state is kept in the store under a prefix and its number.
class IUnlockable {
  public:
    virtual ~IUnlockable() = default;
    virtual int Number() const = 0;
    virtual int Difficulty() const = 0;
    virtual void SetDifficulty(int value) = 0;
    virtual bool IsUnlocked() const = 0;
    virtual void SetIsUnlocked(bool value) = 0;
};

class IAchievement {
  public:
    virtual ~IAchievement() = default;
    virtual int Number() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int Difficulty() const = 0;
    virtual const std::string& Description() const = 0;
    virtual acType Type() const = 0;
    virtual AchievementIcon Icon() const = 0;
};

}  // namespace Zorvat
