#include "game/persistence/ZorScoreManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "game/core/DifficultyTable.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ResourceManager.h"
#include "game/core/Rounding.h"
#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

using Tessik::GameControl;

namespace {
// Wave numbers from 56 on are the Classic boss waves after the last scripted wave.
constexpr int kFirstBossWave = 56;

// num / den rounded to the nearest integer, halves to even; den > 0.
int RoundRatio(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {
        r += den;
        q -= 1;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) q += 1;
    return static_cast<int>(std::clamp<int64_t>(q, INT_MIN, INT_MAX));
}

int ClampToInt(double v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return RoundHalfToEven(v);
}
}  // namespace

void ZorScoreManager::Awake() {
    RegisterInstance();
    StartRoutine(SetModifierNextFrame());
}

void ZorScoreManager::OnDestroy() {
    UnregisterInstance();
}

engine::Routine ZorScoreManager::SetModifierNextFrame() {
    co_await engine::NextFrame();
    perUnitModifier = ZorMode::InClassicMode() ? 5 : 15;
}

float ZorScoreManager::GetDifficultyMultiplier() {
    const DifficultyInfo* info = FindDifficultyInfo(ZorMode::GetBasicDifficulty());
    return info ? info->scoreMultiplier : 1.f;
}

void ZorScoreManager::CreepKillGainScore(int waveIndex) {
    if (!instance || GameControl::IsGameOver()) return;
    if (waveIndex < kFirstBossWave) {
        instance->score += waveIndex + instance->perUnitModifier;
        return;
    }
    const int points = 50 * waveIndex - 2550;
    instance->score += points;
    instance->gameScore.bossBonus += points;
}

WaveScore ZorScoreManager::ComputeWaveScore(int a, int perUnit, int missed, float duration,
                                            float difficultyMul) {
    WaveScore w;
    const int n = a + 1;
    w.waveIndex = n;
    w.missed = missed;
    w.difficultyMul = difficultyMul;
    // The multipliers are decimals (x0.1 difficulty, x0.1 clean, x0.02 speed steps): the
    // product is taken in whole tenths and hundredths, so a half is a true half and goes to
    // the even neighbour, as binary fractions would not let it.
    const int64_t difficultyTenths = std::max<int64_t>(0, std::llround(difficultyMul * 10.0));
    if (n < kFirstBossWave) {
        w.baseScore = (perUnit + n) * 30;
        const int cleanTenths = missed == 0 ? 13 : 10;
        w.cleanMul = static_cast<float>(cleanTenths) / 10.f;
        const double seconds = std::ceil(std::max(0.0, static_cast<double>(duration)));
        const int64_t speedHundredths =
            std::max<int64_t>(0, 160 - 2 * static_cast<int64_t>(std::min(seconds, 1000.0)));
        w.speedMul = static_cast<float>(speedHundredths) / 100.f;
        w.totalBonus = RoundRatio(
            static_cast<int64_t>(w.baseScore) * speedHundredths * difficultyTenths * cleanTenths,
            10000);
    } else {
        w.baseScore = a * 1500 - 72000;
        w.totalBonus = RoundRatio(static_cast<int64_t>(w.baseScore) * difficultyTenths, 10);
    }
    return w;
}

void ZorScoreManager::WaveCleared(bool /*cleanWave*/, int missed, float duration) {
    if (!instance || ZorMode::InCampaign()) return;
    ZorScoreManager& m = *instance;
    const int a = SpawnManager::GetCurrentWaveID();
    m.lastWaveScore =
        ComputeWaveScore(a, m.perUnitModifier, missed, duration, GetDifficultyMultiplier());
    m.hasWaveScore = true;
    m.score += m.lastWaveScore.totalBonus;
    if (onWaveScoreE.HasSubscribers()) onWaveScoreE.Raise(m.lastWaveScore);
    const int lastScripted =
        Assets::GameModes::ModeTemplate::LastScriptedWave(ZorMode::InExpressMode());
    // Once per match, even when an earlier-called wave clears at the same index.
    if (a == lastScripted && !m.finalBonusApplied) m.ApplyFinalBonus();
}

float ZorScoreManager::FinalSpeedMultiplier(bool express, float clockSeconds) {
    const float target = express ? 20.f : 45.f;
    // A clock that never ran has no speed to reward: the sum is kept as it is.
    if (!(clockSeconds > 0.f)) return 1.f;
    return std::max(0.f, target / (clockSeconds / 60.f));
}

int ZorScoreManager::FinalTotal(float speedMul, int worth, int score) {
    return ClampToInt(static_cast<double>(speedMul) *
                      (static_cast<double>(worth) + static_cast<double>(score)));
}

void ZorScoreManager::ApplyFinalBonus() {
    const int worth = GameControl::GetPlayerNetWorth();
    gameScore.score = score;
    const float speedMul =
        FinalSpeedMultiplier(ZorMode::InExpressMode(), GameControl::GetGameDuration());
    const int total = FinalTotal(speedMul, worth, score);
    score = total;
    gameScore.totalScore = total;
    gameScore.worthBonus = worth;
    gameScore.speedMul = speedMul;
    gameScore.towerValue = GameControl::GetAllTowerSellValue();
    gameScore.goldValue = Tessik::ResourceManager::GetResourceValue(0);
    normalbonus = total - gameScore.score;
    finalBonusApplied = true;
}

GameScore ZorScoreManager::GameOver() {
    if (!instance) return GameScore{};
    ZorScoreManager& m = *instance;
    m.gameScore.bossBonus = std::max(0, m.score - m.gameScore.score - m.normalbonus);
    m.gameScore.totalScore = m.score;
    return m.gameScore;
}

}  // namespace Zorvat
