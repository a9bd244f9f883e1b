#include "app/scenario/ScenarioSnapshot.h"

#include "app/scenario/ScenarioBuild.h"
#include "app/scenario/ScenarioElements.h"
#include "app/scenario/ScenarioLeaderboard.h"
#include "app/scenario/ScenarioPersist.h"
#include "app/scenario/ScenarioTowers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/DamageMatrixTable.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/UnitTower.h"
#include "game/types/BaseElement.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat::Scenario {
namespace {

using Tessik::GameControl;

Json Vec(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

const char* StateName(Tessik::_GameState s) {
    switch (s) {
        case Tessik::_GameState::Play:
            return "Play";
        case Tessik::_GameState::Pause:
            return "Pause";
        case Tessik::_GameState::Over:
            return "Over";
    }
    return "?";
}

Json Score(const GameScore& g) {
    return {{"score", g.score},         {"worthBonus", g.worthBonus}, {"speedMul", g.speedMul},
            {"bossBonus", g.bossBonus}, {"totalScore", g.totalScore}, {"towerValue", g.towerValue},
            {"goldValue", g.goldValue}};
}

void Note(Journal* j, Json event) {
    event["frame"] = engine::Time::frameCount;
    j->events.push_back(std::move(event));
}
}  // namespace

void Journal::Start() {
    tokens_.message =
        GameControl::onGameMessageE.Subscribe([this](std::string m) { messages.push_back(m); });
    tokens_.gameOver = GameControl::onGameOverE.Subscribe([this](bool win) {
        ++gameOverCount;
        Note(this, {{"event", "gameOver"}, {"win", win}});
    });
    tokens_.gameWon = GameControl::onGameWonE.Subscribe([this](const GameResult& r) {
        Note(this, {{"event", "gameResult"}, {"lastWave", r.LastWave}, {"score", r.Score}});
    });
    tokens_.life = GameControl::onLifeE.Subscribe([this](int v) {
        Note(this, {{"event", "life"}, {"value", v}});
    });
    tokens_.mana = GameControl::onManaE.Subscribe([this](int v) {
        Note(this, {{"event", "mana"}, {"value", v}});
    });
    tokens_.interest = GameControl::onInterestE.Subscribe([this] {
        Note(this, {{"event", "interest"}});
    });
    StartMore();
}

void Journal::Stop() {
    GameControl::onGameMessageE.Unsubscribe(tokens_.message);
    GameControl::onGameOverE.Unsubscribe(tokens_.gameOver);
    GameControl::onGameWonE.Unsubscribe(tokens_.gameWon);
    GameControl::onLifeE.Unsubscribe(tokens_.life);
    GameControl::onManaE.Unsubscribe(tokens_.mana);
    GameControl::onInterestE.Unsubscribe(tokens_.interest);
    SpawnManager::onNewWaveE.Unsubscribe(tokens_.newWave);
    SpawnManager::onWaveClearedE.Unsubscribe(tokens_.waveCleared);
    SpawnManager::onEnableSpawnE.Unsubscribe(tokens_.enableSpawn);
    SpawnManager::onBeatWaveE.Unsubscribe(tokens_.beatWave);
    tokens_ = {};
    StopMore();
}

Json Journal::TakeMessages() {
    Json out = messages;
    messages.clear();
    return out;
}

Json Journal::TakeEvents() {
    Json out = std::move(events);
    events = Json::array();
    return out;
}

Json Journal::TakeLog() {
    Json out = Json::array();
    for (const engine::LogLine& l : engine::Log::Lines())
        out.push_back(
            {{"level", l.level == engine::LogLevel::Info ? "info" : "warning"}, {"text", l.text}});
    engine::Log::Clear();
    return out;
}

Json ControllerState() {
    const GameControl* c = GameControl::instance;
    if (!c) return nullptr;
    return {{"campaignID", c->campaignID},
            {"extraCreepHP", c->extraCreepHP},
            {"gameMode", GameModeName(c->gameMode)},
            {"devMode", c->devMode},
            {"gameStarted", c->gameStarted},
            {"gameState", StateName(c->gameState)},
            {"playerWon", c->playerWon},
            {"levelID", c->levelID},
            {"capLife", c->capLife},
            {"playerLifeCap", c->playerLifeCap},
            {"playerLife", c->playerLife},
            {"enableLifeGen", c->enableLifeGen},
            {"lifeRegenRate", c->lifeRegenRate},
            {"mana", c->mana},
            {"startMana", c->startMana},
            {"sellTowerRefundRatio", c->sellTowerRefundRatio},
            {"resetTargetAfterShoot", c->resetTargetAfterShoot},
            {"nextScene", c->nextScene},
            {"mainMenu", c->mainMenu},
            {"loadAudioManager", c->loadAudioManager},
            {"timeStep", c->timeStep},
            {"interestTimer", c->interestTimer},
            {"interestDuration", c->interestDuration},
            {"interestGained", c->interestGained},
            {"HasLostALife", c->HasLostALife},
            {"gameScoreInstance", Score(c->gameScoreInstance)},
            {"enableSaveLoad", GameControl::enableSaveLoad},
            {"TrickeryClones", GameControl::TrickeryClones},
            {"ActiveTowerCount", GameControl::ActiveTowerCount},
            {"TowerMaxCount", GameControl::TowerMaxCount},
            {"gameDuration", GameControl::gameDuration},
            {"maskTower", GameControl::maskTower},
            {"maskCreep", GameControl::maskCreep}};
}

std::string_view DamageTypeName(int type) {
    const auto& names = Assets::TowerDefinitions::kDamageTypeNames;
    return type >= 0 && type < static_cast<int>(names.size()) ? names[static_cast<size_t>(type)]
                                                              : std::string_view("?");
}

Json SubWaveStates(const Wave& w) {
    Json out = Json::array();
    for (const SubWave& sw : w.subWaveList)
        out.push_back({{"count", sw.count},
                       {"interval", sw.interval},
                       {"delay", sw.delay},
                       {"HP", sw.HP},
                       {"speed", sw.spd},
                       {"life", sw.life},
                       {"value", sw.value},
                       {"specialAB", static_cast<int>(sw.specialAB)},
                       {"type", std::string(DamageTypeName(sw.zorType))}});
    return out;
}

Json WaveState(const Wave& w) {
    return {{"waveID", w.waveID},
            {"subWaves", SubWaveStates(w)},
            {"activeUnitCount", w.activeUnitCount},
            {"spawned", w.spawned},
            {"cleared", w.cleared},
            {"spawnTime", w.spawnTime},
            {"spawnedTime", w.spawnedTime},
            {"spawnCount", w.spawnCount},
            {"killCount", w.killCount},
            {"cleanWave", w.cleanWave},
            {"specialAB", static_cast<int>(w.specialAB)},
            {"manaGain", w.manaGain},
            {"rscGainList", w.rscGainList},
            {"subWaveSpawnedCount", w.subWaveSpawnedCount}};
}

Json SpawnState() {
    const SpawnManager* s = SpawnManager::instance;
    if (!s) return nullptr;
    Json waves = Json::array();
    for (const Wave& w : s->waveList) waves.push_back(WaveState(w));
    return {{"currentWaveID", s->currentWaveID},
            {"spawning", s->spawning},
            {"activeUnitCount", s->activeUnitCount},
            {"totalSpawnCount", s->totalSpawnCount},
            {"waveClearedCount", s->waveClearedCount},
            {"liveCreeps", SpawnManager::allCreepList.size()},
            {"pauseDuration", s->pauseDuration},
            {"skipped", s->skipped},
            {"timeUntilNextWave", s->timeUntilNextWave},
            {"spawnCD", s->spawnCD},
            {"waveList", waves}};
}

Json CreepStates() {
    Json out = Json::array();
    // The live-creep registry, in spawn order.
    for (const engine::Ref<UnitCreep>& ref : SpawnManager::allCreepList) {
        UnitCreep* c = ref.Get();
        if (!c) continue;
        out.push_back({{"instanceID", c->instanceID},
                       {"name", c->gameObject()->name},
                       {"waveID", c->waveID},
                       {"HP", c->HP},
                       {"fullHP", c->fullHP},
                       {"dead", c->dead},
                       {"position", Vec(c->transform()->position())},
                       {"waypointID", c->waypointID},
                       {"lifeCost", c->lifeCost},
                       {"bounty", c->valueRsc},
                       {"damageType", std::string(DamageTypeName(c->damageType))},
                       {"armorType", std::string(DamageTypeName(c->armorType))},
                       {"isZorBoss", c->isZorBoss},
                       {"abilities",
                        {{"healing", c->healing},
                         {"fast", c->fast},
                         {"undead", c->undead},
                         {"mechanical", c->mechanical},
                         {"regen", c->regen},
                         {"avenger", c->avenger},
                         {"bulky", c->bulky},
                         {"swarm", c->swarm},
                         {"swarmChild", c->swarmChild},
                         {"timeLapse", c->timeLapse},
                         {"resurrected", c->resurrected},
                         {"timeLapsed", c->timeLapsed}}},
                       {"invincible", c->invincible},
                       {"moveSpeed", c->moveSpeed},
                       {"speed", c->GetMoveSpeed()},
                       {"stunned", c->stunned},
                       {"stunDuration", c->stunDuration},
                       {"debuffs", CreepDebuffs(*c)}});
    }
    return out;
}

Json TowerStates(const MapData& map) {
    Json out = Json::array();
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        const glm::vec3 pos = t->transform()->position();
        Json entry = {{"instanceID", t->instanceID},
                      {"name", t->gameObject()->name},
                      {"type", std::string(TowerTypeName(t->type))},
                      {"typeID", static_cast<int>(t->type)},
                      {"level", t->level},
                      {"zorList", t->zorList},
                      {"HP", t->HP},
                      {"position", Vec(pos)},
                      {"tile", TileAt(map, pos)}};
        entry.update(TowerDetail(*t));
        out.push_back(std::move(entry));
    }
    return out;
}

Json ElementLevels() {
    Json out = Json::object();
    for (int i = 0; i < kElementCount; ++i)
        out[std::string(BaseElementName(i))] = ZorLogic::GetPlayerElementProgress(i);
    return out;
}

Json Snapshot(Journal& journal, const MapData& map) {
    Json snap = {{"frame", engine::Time::frameCount},
                 {"time", engine::Time::time},
                 {"timeScale", engine::Time::timeScale},
                 {"controller", ControllerState()},
                 {"gold", Tessik::ResourceManager::GetResourceValue(0)},
                 {"mana", GameControl::GetMana()},
                 {"startMana", GameControl::GetStartMana()},
                 {"elements", ElementLevels()},
                 {"spawn", SpawnState()},
                 {"creeps", CreepStates()},
                 {"towers", TowerStates(map)},
                 {"boss", BossState()},
                 {"effects", EffectCounts()},
                 {"score", ZorScoreManager::GetScore()},
                 {"scoring", ScoreState()},
                 {"unlocked", Unlocked()},
                 {"messages", journal.TakeMessages()},
                 {"events", journal.TakeEvents()},
                 {"log", Journal::TakeLog()}};
    snap.update(LeaderboardState());
    // The match report so far; shown only when a snapshot names it (see FilterSnapshot).
    snap["report"] = MatchReportRecorder::instance
                         ? Json(MatchReportRecorder::instance->Current().ToJson())
                         : Json();
    return snap;
}

Json TileList(const MapData& map) {
    Json out = Json::array();
    for (size_t i = 0; i < map.platforms.size(); ++i) {
        Json tiles = Json::array();
        for (const glm::vec3& c : map.platforms[i].TileCenters())
            tiles.push_back(Json::array({c.x, c.z}));
        out.push_back({{"platform", i}, {"tiles", tiles}});
    }
    return out;
}

}  // namespace Zorvat::Scenario
