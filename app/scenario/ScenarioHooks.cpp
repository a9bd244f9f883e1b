/*
 * Checks and runs the steps that hurt creeps, filter snapshots and take screenshots. The Read
 * functions only turn JSON into a Step and refuse bad fields through Fail; the functions that run
 * later work from that Step and throw StepFailed when the match or the window cannot do what it
 * asks. FilterSnapshot carries held-back entries from one call to the next in the caller's stash,
 * so successive snapshots of a run must share the same one.
 */
#include "app/scenario/ScenarioHooks.h"

#include <algorithm>

#include "app/scenario/ScenarioFields.h"
#include "engine/core/Ref.h"
#include "game/catalogue/DamageMatrixTable.h"
#include "game/catalogue/DamageTable.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat::Scenario {
namespace {
using Assets::TowerDefinitions::kDamageTypeNames;
using nlohmann::json;

constexpr int kMaxID = 1000000000;

// An absent field gives no value, which keeps "no filter" apart from a filter on ID 0.
std::optional<int> OptionalID(const json& v, const char* field) {
    if (!v.contains(field)) return std::nullopt;
    return WholeNumber(v[field], field, 0, kMaxID);
}

// Keeps the entries of `list` whose `key` equals `value`.
void KeepWhere(Json& list, const char* key, int value) {
    // Leaves anything but an array as it is. An entry without the key reads as -1, which no
    // checked ID can equal, so it is dropped.
    if (!list.is_array()) return;
    Json kept = Json::array();
    for (Json& e : list)
        if (e.is_object() && e.value(key, -1) == value) kept.push_back(std::move(e));
    list = std::move(kept);
}

// Prepends what an earlier filtered snapshot left out.
void Unstash(Json& section, Json& stashed) {
    // Older entries go first: a stash of [a, b] and a section of [c] give [a, b, c] and an empty
    // stash. When the section is no array, the stash is kept for a later snapshot.
    if (stashed.empty() || !section.is_array()) return;
    for (Json& e : section) stashed.push_back(std::move(e));
    section = std::move(stashed);
    stashed = Json::array();
}
}  // namespace

void ReadDamage(const json& v, Step& s) {
    const bool kill = s.action == Action::Kill;
    if (kill)
        OnlyKeys(v, {"do", "creep", "wave"});
    else
        OnlyKeys(v, {"do", "creep", "wave", "amount", "damageType"});
    // The two tests are equal when both fields are given or both are missing, and either case is
    // refused.
    if (v.contains("creep") == v.contains("wave"))
        Fail(s.name + " needs exactly one of \"creep\" (an instance id) and \"wave\" (a wave ID)");
    if (v.contains("creep")) s.creep = WholeNumber(v["creep"], "creep", 0, kMaxID);
    if (v.contains("wave")) s.wave = WholeNumber(v["wave"], "wave", 0, kMaxID);
    // A kill works out its own amount for each creep in DamageCreeps, so there is nothing more to
    // read.
    if (kill) return;
    if (!v.contains("amount")) Fail("damage needs an \"amount\"");
    s.amount = static_cast<float>(Real(v["amount"], "amount", 0.0, 1e9));
    if (v.contains("damageType"))
        s.damageType = OneOf(v["damageType"], "damageType", kDamageTypeNames);
}

void ReadSnapshot(const json& v, Step& s) {
    OnlyKeys(v, {"do", "label", "sections", "wave", "creep", "tower"});
    if (v.contains("label")) s.label = Text(v["label"], "label");
    if (v.contains("sections")) {
        const json& list = v["sections"];
        // An empty list is refused because FilterSnapshot takes no sections to mean that all are
        // wanted.
        if (!list.is_array() || list.empty() || list.size() > 64)
            Fail("field \"sections\" must list the snapshot keys to show");
        for (size_t i = 0; i < list.size(); ++i)
            s.filter.sections.push_back(Text(list[i], "sections[" + std::to_string(i) + "]"));
    }
    s.filter.wave = OptionalID(v, "wave");
    s.filter.creep = OptionalID(v, "creep");
    s.filter.tower = OptionalID(v, "tower");
}

void ReadScreenshot(const json& v, Step& s) {
    OnlyKeys(v, {"do", "file"});
    if (!v.contains("file")) Fail("screenshot needs a \"file\" (a .png path)");
    s.file = Text(v["file"], "file");
    // The length test comes first, so that size() - 4 cannot wrap below zero. It also asks for a
    // character before the ending: "a.png" passes and ".png" does not. The match is
    // case-sensitive, so "a.PNG" is refused.
    if (s.file.size() < 5 || s.file.compare(s.file.size() - 4, 4, ".png") != 0 ||
        s.file.size() > 4096)
        Fail("field \"file\" must be a path ending in .png");
}

// UntilHolds returns false for a name it has no branch for, so a name added only here would never
// stop an advance. networkIdle has no branch there because Advance handles it beforehand.
const std::vector<std::string>& UntilNames() {
    static const std::vector<std::string> names = {
        "gameOver",     "gameOverEvent", "lifeLost",   "waveSpawned", "waveCleared",
        "interestPaid", "towerBuilt",    "towerFired", "networkIdle", "noBoss"};
    return names;
}

Json DamageCreeps(const Step& step) {
    // Handles, not pointers: a death can take other creeps with it or bring new ones.
    std::vector<engine::Ref<UnitCreep>> targets;
    for (const engine::Ref<UnitCreep>& ref : SpawnManager::allCreepList) {
        const UnitCreep* c = ref.Get();
        if (!c || c->dead) continue;
        // A creep id of 0 or more takes precedence; otherwise the wave decides.
        if (step.creep >= 0 ? c->instanceID == step.creep : c->waveID == step.wave)
            targets.push_back(ref);
    }
    // Only a missing single creep is a failure. A wave with no live creeps gives an empty list and
    // 0 killed.
    if (step.creep >= 0 && targets.empty())
        throw StepFailed("there is no live creep with instance id " + std::to_string(step.creep));
    const bool kill = step.action == Action::Kill;
    Json hits = Json::array();
    int killed = 0;
    for (const engine::Ref<UnitCreep>& ref : targets) {
        UnitCreep* c = ref.Get();
        // Checked again because an earlier hit in this loop may have killed or removed this creep;
        // it then gets no line of its own.
        if (!c || c->dead) continue;
        const float before = c->HP;
        float amount = step.amount;
        if (kill) {
            // Enough to take the creep below zero through the damage-type matrix.
            const float mul =
                Assets::TowerDefinitions::DamageTable::GetModifier(c->armorType, step.damageType);
            // With 40 HP and a modifier of 0.5 the amount is 41 / 0.5 = 82, which the matrix
            // brings back to 41, one more than the creep has. A modifier of 0 gives an amount of 0
            // instead of a division by zero.
            amount = mul > 0.f ? (std::max(c->HP, 0.f) + 1.f) / mul : 0.f;
        }
        // Copied before the damage, since the handle may no longer lead to the creep afterwards.
        const int id = c->instanceID;
        c->ApplyDamage(amount, step.damageType, "scenario", nullptr);
        c = ref.Get();  // still the same creep: dying keeps it in the pool for its fade
        // A creep whose handle has gone empty counts as killed and is listed with 0 HP.
        const bool dead = !c || c->dead;
        killed += dead ? 1 : 0;
        hits.push_back(
            {{"instanceID", id}, {"HPBefore", before}, {"HP", c ? c->HP : 0.f}, {"dead", dead}});
    }
    return {{"creeps", hits},
            {"killed", killed},
            {"gold", Tessik::ResourceManager::GetResourceValue(0)}};
}

Json NextWaveLine(const nlohmann::json& answer) {
    return {{"answer", answer},
            {"taken", answer.value("ok", false)},
            {"currentWaveID", SpawnManager::GetCurrentWaveID()}};
}

Json FilterSnapshot(Json snap, const SnapshotFilter& f, SnapshotStash& stash) {
    if (f.wave) {
        KeepWhere(snap["creeps"], "waveID", *f.wave);
        // The test keeps a null spawn section null, as indexing it by key would turn it into an
        // object.
        if (snap["spawn"].is_object()) KeepWhere(snap["spawn"]["waveList"], "waveID", *f.wave);
    }
    // Applied to what the wave filter left, so a creep must match both when both are given.
    if (f.creep) KeepWhere(snap["creeps"], "instanceID", *f.creep);
    if (f.tower) KeepWhere(snap["towers"], "instanceID", *f.tower);

    std::pair<const char*, Json*> once[] = {
        {"messages", &stash.messages}, {"events", &stash.events}, {"log", &stash.log}};
    if (f.sections.empty()) {
        for (auto& [key, stashed] : once) Unstash(snap[key], *stashed);
        snap.erase("report");  // a long section of its own: shown only when named
        return snap;
    }
    std::string known;
    for (const std::string& sec : f.sections)
        if (!snap.contains(sec)) {
            for (const auto& [key, value] : snap.items())
                known += (known.empty() ? "" : ", ") + key;
            throw StepFailed("a snapshot has no section \"" + sec + "\" (it has " + known + ")");
        }
    // Frame and time are in the line whichever sections were named.
    Json out = {{"frame", snap["frame"]}, {"time", snap["time"]}};
    for (auto& el : snap.items()) {
        const std::string& key = el.key();
        Json& value = el.value();
        const bool shown = std::find(f.sections.begin(), f.sections.end(), key) != f.sections.end();
        for (auto& [onceKey, stashed] : once) {
            if (key != onceKey) continue;
            if (shown) {
                Unstash(value, *stashed);
            } else {
                // Added behind what already waits, so order survives several hidden snapshots:
                // hiding [a], then [b], then showing [c] gives [a, b, c].
                for (Json& e : value) stashed->push_back(std::move(e));
            }
        }
        if (shown) out[key] = std::move(value);
    }
    return out;
}

Json Screenshot(const Step& step, const ScreenshotWriter& writer) {
    // An empty writer means there is no window to capture, so the step fails before the path is
    // used.
    if (!writer) throw StepFailed("screenshot needs the window");
    std::string error;
    if (!writer(step.file, &error))
        throw StepFailed("cannot write the screenshot " + step.file + ": " + error);
    return {{"file", step.file}};
}

}  // namespace Zorvat::Scenario
