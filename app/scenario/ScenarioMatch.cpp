/*
 * Carries a scenario script out against the running match and reports each step as a JSON object.
 * SetUp has to come first: it passes hooks to MatchSession that open the store and start the
 * journal, then steps one frame. Perform then takes the steps in order, sending match commands
 * through ApplyScriptCommand or calling a helper, and merges the fields that come back into the
 * step's line. journal_ and stash_ live as long as the object, so what they gather carries over
 * from step to step. Problems surface as StepFailed, and TearDown ends the run after success and
 * failure alike.
 */
#include "app/scenario/ScenarioMatch.h"

#include "app/scenario/ScenarioBuild.h"
#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioElements.h"
#include "app/scenario/ScenarioHooks.h"
#include "app/scenario/ScenarioLeaderboard.h"
#include "app/scenario/ScenarioPersist.h"
#include "app/scenario/ScenarioTowers.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::Scenario {

using Tessik::GameControl;

// ReadStep asks this at the end of its checks, so a script with an unlisted action is refused
// before the match starts. The switch has no default, which lets a compiler warn about an
// enumerator that is not listed; such a value falls through to false.
bool ActionAvailable(Action action) {
    switch (action) {
        case Action::Advance:
        case Action::TimeScale:
        case Action::Pause:
        case Action::Resume:
        case Action::Cheat:
        case Action::Snapshot:
        case Action::Tiles:
        case Action::NextWave:
        case Action::Tap:
        case Action::Build:
        case Action::Quit:
        case Action::Store:
        case Action::Upgrade:
        case Action::Combine:
        case Action::Sell:
        case Action::Damage:
        case Action::Kill:
        case Action::Screenshot:
        case Action::Summon:
        case Action::Camera:
            return true;
    }
    return false;
}

Json Clock() {
    return {{"frame", engine::Time::frameCount}, {"time", engine::Time::time}};
}

namespace {

// Without a data directory the store lives in memory; a directory that cannot be opened ends the
// setup with the store's own message. The script's keys are written after opening, so they replace
// values of the same name already there.
void OpenStore(const Setup& s) {
    if (s.dataDir.empty())
        engine::Store::UseMemory();
    else if (!engine::Store::Open(s.dataDir))
        throw StepFailed(engine::Store::Problem());
    auto& store = engine::Store::Get();
    for (const StoreKey& k : s.storeKeys) {
        // The variant holds one alternative at a time, so just one of these three tests succeeds
        // and the key is stored with the type ReadStoreKeys chose.
        if (const int* i = std::get_if<int>(&k.value)) store.SetInt(k.key, *i);
        if (const float* f = std::get_if<float>(&k.value)) store.SetFloat(k.key, *f);
        if (const auto* t = std::get_if<std::string>(&k.value)) store.SetString(k.key, *t);
    }
}

}  // namespace

Json ScenarioMatch::SetUp() {
    const Setup& s = script_.setup;
    MatchChoice choice;
    choice.mapIndex = s.mapIndex;
    choice.mode = s.mode;
    choice.difficulty = static_cast<int>(s.difficulty);
    choice.chaos = s.chaos;
    choice.random = s.random;
    choice.rush = s.rush;
    choice.devMode = s.devMode;
    choice.campaign = s.campaign;
    choice.seed = s.seed;
    choice.lives = s.lives;
    choice.saveLoad = s.resume;
    choice.withInterface = driver.withInterface;
    choice.stepFirstFrame = false;  // stepped below, at the driver's pace
    MatchHooks hooks;
    hooks.openStore = [&s] { OpenStore(s); };
    // Filled by the beforeLoad hook and merged into the setup line at the end. The hook captures
    // it by reference, so it must not be called after SetUp returns.
    Json resume;
    hooks.beforeLoad = [&] {
        SetUpLeaderboard(s);
        // Throws when the save is on another map than the script's, which leaves the hook before
        // the journal starts.
        resume = ResumeLine(s);
        journal_.Start();
    };
    std::string error;
    const bool started = s.resume ? MatchSession::ResumeSaved(choice, &error, hooks)
                                  : MatchSession::Start(choice, &error, hooks);
    if (!started) throw StepFailed(error);
    const std::string& scene = MatchSession::SceneName();
    journal_.SyncGold();
    StepFrame();  // the first frame: every object's Start

    Json line = {{"do", "setup"}};
    line.update(Clock());
    line["scene"] = scene;
    line["map"] = s.map.name;
    // Mode and difficulty are read back from ZorMode, so the line tells what is in force after the
    // start rather than what the script asked for.
    line["mode"] = GameModeName(ZorMode::GetMode());
    line["difficulty"] = ZorMode::GetBasicDifficulty();
    line["seed"] = s.seed;
    line.update(resume);
    return line;
}

// The fields are optionals, so 0 is a value of its own: {"lives": 0} writes 0, while leaving lives
// out keeps the current count. The controller is checked before anything is written, so that
// failure changes nothing.
void ScenarioMatch::ApplyCheat(const Cheat& c) {
    GameControl* ctl = GameControl::instance;
    if (!ctl) throw StepFailed("there is no match controller");
    if (c.gold) Tessik::ResourceManager::SetResourceVal({*c.gold});
    if (c.lives) ctl->playerLife = *c.lives;
    if (c.mana) ctl->mana = *c.mana;
    if (c.startMana) ctl->startMana = *c.startMana;
    for (int i = 0; i < kElementCount; ++i)
        if (const auto& level = c.elements[static_cast<size_t>(i)])
            ZorLogic::SetPlayerElementProgress(i, *level);
}

Json ScenarioMatch::Perform(const Step& step) {
    Json line = {{"do", step.name}};
    journal_.SyncGold();
    switch (step.action) {
        case Action::Advance:
            line.update(Advance(step));
            break;
        case Action::TimeScale:
            line["answer"] = ApplyScriptCommand(MatchCommands::TimeScale(step.value));
            break;
        case Action::Pause:
            line["answer"] = ApplyScriptCommand(MatchCommands::Pause());
            break;
        case Action::Resume:
            line["answer"] = ApplyScriptCommand(MatchCommands::Resume());
            break;
        case Action::NextWave:
            line.update(NextWaveLine(ApplyScriptCommand(MatchCommands::NextWave())));
            break;
        case Action::Damage:
        case Action::Kill:
            line.update(DamageCreeps(step));
            break;
        case Action::Screenshot:
            line.update(Screenshot(step, driver.screenshot));
            break;
        case Action::Tap:
            // ReadTap sets a tower number of 0 or more only for the tower form and leaves platform
            // and tile untouched then, so the sign decides which form the script used.
            line.update(step.tower >= 0 ? TapTower(step.tower)
                                        : TapTile(script_.setup.map, step.platform, step.tile));
            break;
        case Action::Build:
            line.update(Build(step.buildId));
            break;
        case Action::Upgrade:
        case Action::Combine:
        case Action::Sell:
            line.update(TowerAction(step));
            break;
        case Action::Camera:
            line.update(PointCamera(step));
            break;
        case Action::Summon:
            line.update(
                SummonLine(ApplyScriptCommand(MatchCommands::Summon(step.element)), step.element));
            break;
        case Action::Cheat:
            ApplyCheat(step.cheat);
            break;
        case Action::Snapshot:
            if (!step.label.empty()) line["label"] = step.label;
            line.update(FilterSnapshot(Snapshot(journal_, script_.setup.map), step.filter, stash_));
            break;
        case Action::Tiles:
            line["platforms"] = TileList(script_.setup.map);
            break;
        case Action::Quit:
            line.update(Quit());
            break;
        case Action::Store:
            line.update(StoreKeys(step.prefix));
            break;
        default:
            // Refused while checking the script; reaching here is a runner bug.
            throw StepFailed("action \"" + step.name + "\" is not available yet");
    }
    // Fields a step brought itself win: the clock is added only when no "frame" is there yet, and
    // it is read after the step has run.
    if (!line.contains("frame")) line.update(Clock());
    return line;
}

Json ScenarioMatch::Summary() const {
    Json line = {{"done", true}};
    line.update(Clock());
    // This is the script's step count, not a tally of performed steps; the two agree because
    // RunChecked asks for the summary only after the last step succeeded.
    line["steps"] = script_.steps.size();
    line["gameOverEvents"] = journal_.gameOverCount;
    line.update(ScoreState());
    line.update(Unlocked());
    return line;
}

// RunChecked calls this after a failed SetUp too, so it must cope with parts that never started.
// The store is closed last and is therefore still open while the engine resets and the leaderboard
// is taken down.
void ScenarioMatch::TearDown() {
    journal_.Stop();
    engine::Engine::Reset();
    TearDownLeaderboard();
    if (!script_.setup.dataDir.empty()) engine::Store::Close();
}

}  // namespace Zorvat::Scenario
