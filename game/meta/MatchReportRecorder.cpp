/*
 * Turns the events of a running match into a report and keeps finished reports in the key-value
 * store. Awake and Start subscribe to wave, tower, life, score, element and boss events, whose
 * handlers add to running tallies; a wave clear closes that wave's tallies into one row. Current
 * copies what is gathered and adds live figures, so asking for it leaves the tallies as they were.
 * Update waits for the match to end and has Finish store that snapshot once. The wave score event
 * has to arrive before the clear event, because the clear splits its points with it.
 */
#include "game/meta/MatchReportRecorder.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/WaveDump.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {

// Indexed by the selected map, so the order matters; the bound of 5 in Awake has to change along
// with this list.
constexpr const char* kMapNames[] = {"Grove", "Lava", "Ruins", "Spiral", "Ice"};

// Finds the row of the tower's type, or appends one named after this tower without trailing
// spaces. The reference points into the vector, so use it before the next call that may append to
// or sort the same rows.
MatchReportTowerType& TypeRow(std::vector<MatchReportTowerType>& rows, const UnitTower& t) {
    const int type = static_cast<int>(t.type);
    for (auto& r : rows)
        if (r.type == type) return r;
    std::string name = t.unitName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    rows.push_back({.type = type, .name = name});
    return rows.back();
}

// Gold in hand plus the first sell value of each listed tower; a tower with no sell values adds
// nothing.
int NetWorth() {
    int worth = Tessik::ResourceManager::GetResourceValue(0);
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        const std::vector<int> value = t->GetSellValue();
        if (!value.empty()) worth += value[0];
    }
    return worth;
}

MatchReportGold Gold() {
    const Tessik::GoldLedger l = Tessik::ResourceManager::Ledger();
    return {.start = l.set,
            .bounty = l.bounty,
            .waveBonus = l.waveBonus,
            .interest = l.interest,
            .sales = l.sales,
            .other = l.other,
            .spent = l.spent,
            .end = Tessik::ResourceManager::GetResourceValue(0)};
}

// The final record once the match is over; before that, the score so far with the bonuses the
// match has earned until now.
MatchReportScore Score() {
    GameScore s =
        Tessik::GameControl::IsGameOver() ? Tessik::GameControl::GetGameScore() : GameScore{};
    // Until the final bonus is applied the whole running score counts as the part before bonuses.
    // Afterwards the boss bonus is what the other parts leave over: a score of 5000 with 4000
    // before bonuses and a normal bonus of 600 gives 400.
    if (!Tessik::GameControl::IsGameOver() && ZorScoreManager::instance) {
        const ZorScoreManager& m = *ZorScoreManager::instance;
        s = m.gameScore;
        s.totalScore = m.score;
        if (!m.finalBonusApplied) s.score = m.score;
        s.bossBonus = std::max(0, m.score - s.score - m.normalbonus);
    }
    return {.beforeBonus = s.score,
            .worthBonus = s.worthBonus,
            .bossBonus = s.bossBonus,
            .total = s.totalScore,
            .speedMul = s.speedMul};
}

}  // namespace

void MatchReportRecorder::Awake() {
    RegisterInstance();
    const int map = Tessik::GameControl::selectedMap;
    report_.map = map >= 0 && map < 5 ? kMapNames[map] : "Unknown";
    report_.mode = ZorMode::InExpressMode() ? "Express" : "Classic";
    report_.difficulty = ZorMode::GetBasicDifficulty();
    waveToken_ = SpawnManager::onWaveClearedE.Subscribe([this] { OnWaveCleared(); });
    soldToken_ = UnitTower::onSoldE.Subscribe([this](UnitTower* t) { OnTowerSold(t); });
    buildToken_ = UnitTower::onConstructionStartE.Subscribe([this](UnitTower* t) {
        // An upgrade is a construction too; only a new tower counts as built.
        if (t && t->level == 1) {
            builtAt_.push_back({engine::Ref<UnitTower>(t), engine::Time::time});
            report_.towersBuilt += 1;
            TypeRow(soldTypes_, *t).built += 1;
        }
    });
    elementToken_ = ZorLogic::onGainElementE.Subscribe([this](int e) { Mark("element", e); });
    bossToken_ = ZorBossManager::onBossSummonedE.Subscribe([this](int e) { Mark("boss", e); });
    waveScoreToken_ =
        ZorScoreManager::onWaveScoreE.Subscribe([this](WaveScore s) { clearScore_ = s; });
    // Leaks are the lives creeps took (a life set outright, as a cheat does, is none); the
    // last one may take fewer than it costs.
    lifeToken_ = Tessik::GameControl::onLifeE.Subscribe([this](int change) {
        const int lives = Tessik::GameControl::GetPlayerLife();
        // A hit that ends the match counts only the lives that were left: with 3 lives, a change
        // of -5 down to 0 adds 3 leaks, not 5.
        if (change < 0) leaksThisWave_ += lives > 0 ? -change : std::min(-change, lastLives_);
        lastLives_ = lives;
    });
}

void MatchReportRecorder::Start() {
    newWaveToken_ = SpawnManager::onNewWaveE.Subscribe([this](int) {
        waveStartTime_ = engine::Time::time;
        // Each tower's damage total is noted as the wave starts, so that ForTower can subtract it
        // and get the damage of this wave alone.
        damageAtWave_.clear();
        for (UnitTower* t : Tessik::BuildManager::GetAllTowerList())
            if (t) damageAtWave_.push_back({engine::Ref<UnitTower>(t), t->stats.damageDealt});
    });
    lastLives_ = Tessik::GameControl::GetPlayerLife();
    // The baseline for the first clear: its kill points are measured from this score.
    scoreAtClear_ = ZorScoreManager::GetScore();
}

// The handlers capture this component, so each token taken in Awake and Start is given back here;
// a new subscription needs its own line.
void MatchReportRecorder::OnDestroy() {
    SpawnManager::onWaveClearedE.Unsubscribe(waveToken_);
    UnitTower::onSoldE.Unsubscribe(soldToken_);
    UnitTower::onConstructionStartE.Unsubscribe(buildToken_);
    ZorLogic::onGainElementE.Unsubscribe(elementToken_);
    ZorBossManager::onBossSummonedE.Unsubscribe(bossToken_);
    ZorScoreManager::onWaveScoreE.Unsubscribe(waveScoreToken_);
    Tessik::GameControl::onLifeE.Unsubscribe(lifeToken_);
    SpawnManager::onNewWaveE.Unsubscribe(newWaveToken_);
    UnregisterInstance();
}

void MatchReportRecorder::Mark(const char* kind, int element) {
    report_.marks.push_back({.time = engine::Time::time,
                             .wave = SpawnManager::GetCurrentWaveID() + 1,
                             .kind = kind,
                             .element = element});
}

void MatchReportRecorder::Update() {
    // Read again each frame so that a life total changed without a life event still gives the next
    // hit the right number to cap against.
    lastLives_ = Tessik::GameControl::GetPlayerLife();
    // A replay watched is not one of the player's matches: it is not kept among them.
    if (!stored_ && Tessik::GameControl::IsGameOver() && !ZorLeaderBoard::playingReplay) Finish();
}

void MatchReportRecorder::OnWaveCleared() {
    // The row's number comes from how many clears were recorded, not from the newest wave. With
    // two waves on the map, the first clear still fills the row of the older one.
    const int index = static_cast<int>(report_.waves.size());
    const int score = ZorScoreManager::GetScore();
    MatchReportWave w{
        .wave = index + 1,
        .time = engine::Time::time,
        .lives = Tessik::GameControl::GetPlayerLife(),
        .gold = Tessik::ResourceManager::GetResourceValue(0),
        .netWorth = NetWorth(),
        .score = score,
        .leaks = leaksThisWave_,
        .element = ZorSpawnInfo::GetWaveType(index),
        .ability = std::string(AbilityName(ZorSpawnInfo::GetWaveAbility(index))),
    };
    // The clear's points were raised just before this; the final bonus comes with the last
    // scripted wave's clear; the rest of the rise since the last clear is kill points.
    w.clearBase = std::min(clearScore_.baseScore, clearScore_.totalBonus);
    w.clearBonus = clearScore_.totalBonus - w.clearBase;
    const ZorScoreManager* m = ZorScoreManager::instance;
    // The applied flag stays readable on later clears, so finalSeen_ makes sure the bonus is
    // credited to one wave only.
    if (m && m->finalBonusApplied && !finalSeen_) {
        finalSeen_ = true;
        w.finalBonus = m->normalbonus;
    }
    // For example, a rise from 1000 to 1500 with 200 clear points and no final bonus leaves 300
    // for kills.
    w.killPoints = score - scoreAtClear_ - clearScore_.totalBonus - w.finalBonus;
    // Emptied so that a clear without a score event of its own does not reuse these points.
    clearScore_ = WaveScore{};
    scoreAtClear_ = score;
    report_.waves.push_back(std::move(w));
    leaksThisWave_ = 0;
}

// Banks the tower's numbers under its type, since Current no longer counts it among the live
// towers. The built count is left alone, as the construction event has already raised it.
void MatchReportRecorder::OnTowerSold(UnitTower* t) {
    if (!t) return;
    report_.towersSold += 1;
    MatchReportTowerType& row = TypeRow(soldTypes_, *t);
    row.sold += 1;
    row.kills += t->stats.kills;
    row.shots += t->stats.shotsFired;
    row.damage += t->stats.damageDealt;
}

MatchReport MatchReportRecorder::Current() const {
    MatchReport r = report_;
    // The live towers are added to a copy of the sold totals; adding them to soldTypes_ itself
    // would count them again on each call.
    r.towerTypes = soldTypes_;
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        // A sold tower may still be in the list, and its numbers are already in the sold totals.
        if (!t || t->sold) continue;
        MatchReportTowerType& row = TypeRow(r.towerTypes, *t);
        row.kills += t->stats.kills;
        row.shots += t->stats.shotsFired;
        row.damage += t->stats.damageDealt;
    }
    std::sort(r.towerTypes.begin(), r.towerTypes.end(),
              [](const auto& a, const auto& b) { return a.type < b.type; });
    r.duration = Tessik::GameControl::gameDuration;
    r.wavesCleared = static_cast<int>(report_.waves.size());
    r.lives = Tessik::GameControl::GetPlayerLife();
    r.finalScore = ZorScoreManager::GetScore();
    r.gold = Gold();
    r.score = Score();
    r.elements.clear();
    for (int e = 0; e < 6; ++e) r.elements.push_back(ZorLogic::GetPlayerElementProgress(e));
    r.won = Tessik::GameControl::HasPlayerWon();
    r.leaksInWaveOn = leaksThisWave_;
    const int index = static_cast<int>(report_.waves.size());
    // The wave ID is 0-based. After 3 clears the index is 3, so an ID of 3 means wave 4 is on the
    // map, while an ID of 2 leaves waveOn at its default wave 0.
    if (SpawnManager::GetCurrentWaveID() >= index) {
        r.waveOn = {.wave = index + 1,
                    .time = engine::Time::time,
                    .lives = r.lives,
                    .gold = r.gold.end,
                    .netWorth = NetWorth(),
                    .score = r.finalScore,
                    .leaks = leaksThisWave_,
                    .element = ZorSpawnInfo::GetWaveType(index),
                    .ability = std::string(AbilityName(ZorSpawnInfo::GetWaveAbility(index))),
                    .killPoints = r.finalScore - scoreAtClear_};
    }
    return r;
}

void MatchReportRecorder::Finish() {
    // Set first, so that Update does not call this again on the next frame.
    stored_ = true;
    MatchReport r = Current();
    r.finished = true;
    report_.finished = true;
    // The last kKept reports, newest first, replaced in one write.
    std::vector<nlohmann::json> kept = StoredReports();
    kept.insert(kept.begin(), r.ToJson());
    // The new report went in at the front, so the cut drops the oldest: 20 stored plus this one is
    // 21, and the last goes.
    if (kept.size() > static_cast<size_t>(kKept)) kept.resize(kKept);
    engine::KeyValueStore& store = engine::Store::Get();
    store.Begin();
    store.SetString(kStoreKey, nlohmann::json(kept).dump());
    store.Commit();
}

TowerInPlay MatchReportRecorder::ForTower(const UnitTower& t) {
    TowerInPlay p{
        .kills = t.stats.kills, .shots = t.stats.shotsFired, .damage = t.stats.damageDealt};
    const MatchReportRecorder* r = instance;
    // Without a recorder the tower's own counters are still returned, with the rates and the share
    // at zero.
    if (!r) return p;
    const double now = engine::Time::time;
    double built = 0, atWave = 0;
    for (const auto& [ref, time] : r->builtAt_)
        if (ref.Get() == &t) built = time;
    for (const auto& [ref, damage] : r->damageAtWave_)
        if (ref.Get() == &t) atWave = damage;
    // Rates wait for half a second of play, so a tiny time span neither divides by zero nor shows
    // a huge figure.
    if (now - built > 0.5) p.dpsLife = p.damage / (now - built);
    // A tower built during the wave counts from its construction.
    const double since = std::max(r->waveStartTime_, built);
    // The start time is -1 until the first wave. Example: built at 90, wave start at 105, now 110,
    // damage 900 with 400 at the wave's start gives 500 / 5 = 100 per second, against 900 / 20 =
    // 45 over its life.
    if (r->waveStartTime_ >= 0 && now - since > 0.5)
        p.dpsLastWave = (p.damage - atWave) / (now - since);
    // Builds a whole report on each call; the total includes the damage of sold towers.
    const double total = r->Current().TotalDamage();
    if (total > 0) p.share = p.damage / total;
    return p;
}

std::vector<nlohmann::json> MatchReportRecorder::StoredReports() {
    const std::string text = engine::Store::Get().GetString(kStoreKey, "[]");
    // With exceptions turned off, broken text parses to a discarded value, which the array check
    // below catches. A key that was never written reads as an empty list and gives no warning.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::vector<nlohmann::json> out;
    if (!j.is_array()) {
        engine::Log::Warning("the stored match reports are unreadable: starting a new list");
        return out;
    }
    for (const auto& r : j)
        if (r.is_object()) out.push_back(r);
    return out;
}

}  // namespace Zorvat
