/*
 * Handles what a scenario run saves, restores and reports beyond the live match, returning JSON
 * objects that ScenarioMatch merges into its output lines. ResumeLine is called from the hook that
 * runs before the scene loads, Quit and StoreKeys serve steps of their own, and ScoreState and
 * Unlocked feed the summary. Only Quit acts on the match; the others read state held by the
 * session, the store and the managers.
 */
#include "app/scenario/ScenarioPersist.h"

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioMatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementManager.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"

namespace Zorvat::Scenario {

using Tessik::GameControl;

namespace {
constexpr const char* kMainMenu = "Zorvat_MainMenu";

Json ScoreRecord(const GameScore& g) {
    return {{"score", g.score},         {"worthBonus", g.worthBonus}, {"speedMul", g.speedMul},
            {"bossBonus", g.bossBonus}, {"totalScore", g.totalScore}, {"towerValue", g.towerValue},
            {"goldValue", g.goldValue}};
}

Json WaveRecord(const WaveScore& w) {
    return {{"waveIndex", w.waveIndex},  {"baseScore", w.baseScore},
            {"missed", w.missed},        {"cleanMul", w.cleanMul},
            {"speedMul", w.speedMul},    {"difficultyMul", w.difficultyMul},
            {"totalBonus", w.totalBonus}};
}
}  // namespace

Json ResumeLine(const Setup& s) {
    if (!MatchSession::Resumed()) return {{"resumed", false}};
    const int savedMap = ZorSave::LoadMap();
    // The script's map was loaded during parsing and the setup line and taps rely on it, so a save
    // on map 2 with a script set to map 0 stops here instead of going on with the wrong map data.
    if (savedMap != s.mapIndex)
        throw StepFailed("the saved match is on map " + std::to_string(savedMap) + " (" +
                         MapFileName(savedMap) + "); set \"map\" to it to resume");
    return {{"resumed", true},
            {"savedWave", ZorSave::LoadWave()},
            {"savedGold", ZorSave::LoadGold()},
            {"savedLives", ZorSave::LoadLife()}};
}

Json Quit() {
    if (!GameControl::instance) throw StepFailed("there is no match to quit");
    // The pause menu stops the game; its main-menu button records the end-game achievements
    // (when the last wave was reached) and leaves.
    if (!engine::SceneManager::HasBuilder(kMainMenu))
        engine::SceneManager::RegisterBuilder(kMainMenu, [] {});
    // A menu name that is already set is kept. Otherwise the name registered above is used, whose
    // builder creates nothing, so leaving has a scene to go to.
    if (GameControl::instance->mainMenu.empty()) GameControl::instance->mainMenu = kMainMenu;
    ApplyScriptCommand(MatchCommands::Quit());
    // One frame runs between the command and the report, so the fields below describe the state
    // after it.
    engine::Engine::StepHeadless();
    return {{"scene", engine::SceneManager::ActiveSceneName()},
            {"saveExist", ZorSave::IsSaveExist()},
            {"savedWave", ZorSave::LoadWave()}};
}

Json StoreKeys(const std::string& prefix) {
    const engine::KeyValueStore& store = engine::Store::Get();
    Json keys = Json::object();
    for (const std::string& k : store.Keys(prefix)) {
        // A key whose type is not reported is read as a string.
        switch (store.TypeOf(k).value_or(engine::ValueType::String)) {
            case engine::ValueType::Int:
                keys[k] = store.GetInt(k);
                break;
            case engine::ValueType::Float:
                keys[k] = store.GetFloat(k);
                break;
            case engine::ValueType::String:
                keys[k] = store.GetString(k);
                break;
        }
    }
    return {{"prefix", prefix}, {"count", keys.size()}, {"keys", keys}};
}

// Both records are always present and are null until they exist: waveScore before a wave has been
// scored, gameScore before the match is over. A reader can thus tell "not yet" from a score of 0.
Json ScoreState() {
    Json out = {{"score", ZorScoreManager::GetScore()}};
    const ZorScoreManager* m = ZorScoreManager::instance;
    out["waveScore"] = m && m->hasWaveScore ? WaveRecord(m->lastWaveScore) : Json(nullptr);
    out["gameScore"] =
        GameControl::IsGameOver() ? ScoreRecord(GameControl::GetGameScore()) : Json(nullptr);
    return out;
}

// Both lists start as empty arrays, so with nothing unlocked the output shows [] rather than null.
Json Unlocked() {
    Json achievements = Json::array();
    for (const Achievement& a : AchievementManager::Achievements)
        if (a.IsUnlocked())
            achievements.push_back(
                {{"id", a.Number()}, {"name", a.Name()}, {"difficulty", a.Difficulty()}});
    Json towers = Json::array();
    for (const TowerAchievement& r : AchievementManager::Towers)
        if (r.IsUnlocked())
            towers.push_back(
                {{"id", r.Number()}, {"name", r.Name()}, {"difficulty", r.Difficulty()}});
    return {{"achievements", achievements}, {"towerRecords", towers}};
}

}  // namespace Zorvat::Scenario
