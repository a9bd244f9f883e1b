/*
 * Turns a match report into JSON and back, and derives a few figures from its rows. Writing puts
 * out each field plus some derived values; reading starts from a default report and goes through
 * the tolerant helpers Read and Array, so a missing key or a value of the wrong type leaves the
 * default instead of failing. Reports in an older shape still load, with the unfinished wave
 * rebuilt from the totals. A new field needs a line in both directions, under the same key.
 */
#include "game/meta/MatchReport.h"

#include <type_traits>

namespace Zorvat {
namespace {

using nlohmann::json;

// Copies a value only when its JSON type fits the target; otherwise out keeps what it had. Callers
// rely on this both for defaults and for values read earlier under another key.
template <typename T>
void Read(const json& j, const char* key, T& out) {
    if (!j.is_object()) return;
    const auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        // Accepts integers and floating-point numbers alike and converts to the target type, so
        // 3.7 read into an int gives 3. JSON booleans and numeric strings are not numbers here and
        // are ignored.
        if (it->is_number()) out = it->get<T>();
    }
}

// Lets callers loop without checking: a missing key, a non-array value or a parent that is not an
// object gives an empty array.
const json& Array(const json& j, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const json empty = json::array();
    if (!j.is_object()) return empty;
    const auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

}  // namespace

double MatchReport::TotalDamage() const {
    double sum = 0;
    for (const auto& t : towerTypes) sum += t.damage;
    return sum;
}

// Adds the first wave's leaks back to the lives in its row: 48 lives and 2 leaks give 50. With no
// wave row yet, the report's own lives and the leaks of the wave in progress serve the same way.
int MatchReport::StartLives() const {
    if (waves.empty()) return lives + leaksInWaveOn;
    return waves.front().lives + waves.front().leaks;
}

// Returns a copy, so adding the wave in progress leaves the stored rows untouched. A waveOn number
// of 0 means there is none.
std::vector<MatchReportWave> MatchReport::Timeline() const {
    std::vector<MatchReportWave> t = waves;
    if (waveOn.wave > 0) t.push_back(waveOn);
    return t;
}

namespace {

json WaveJson(const MatchReportWave& w) {
    return {{"wave", w.wave},
            {"time", w.time},
            {"lives", w.lives},
            {"gold", w.gold},
            {"netWorth", w.netWorth},
            {"score", w.score},
            {"leaks", w.leaks},
            {"element", w.element},
            {"ability", w.ability},
            {"killPoints", w.killPoints},
            {"clearBase", w.clearBase},
            {"clearBonus", w.clearBonus},
            {"finalBonus", w.finalBonus}};
}

// An entry that is not an object still yields a row of defaults, so the number of rows matches the
// array that was read.
MatchReportWave WaveFromJson(const json& w) {
    MatchReportWave row;
    Read(w, "wave", row.wave);
    Read(w, "time", row.time);
    Read(w, "lives", row.lives);
    Read(w, "gold", row.gold);
    Read(w, "netWorth", row.netWorth);
    Read(w, "score", row.score);
    Read(w, "leaks", row.leaks);
    Read(w, "element", row.element);
    Read(w, "ability", row.ability);
    Read(w, "killPoints", row.killPoints);
    Read(w, "clearBase", row.clearBase);
    Read(w, "clearBonus", row.clearBonus);
    Read(w, "finalBonus", row.finalBonus);
    return row;
}

}  // namespace

json MatchReport::ToJson() const {
    // Made as arrays from the start, because a default json value is null and an empty list would
    // then be written as null instead of [].
    json waveRows = json::array(), types = json::array(), markRows = json::array();
    for (const auto& w : waves) waveRows.push_back(WaveJson(w));
    for (const auto& t : towerTypes)
        types.push_back({{"type", t.type},
                         {"name", t.name},
                         {"built", t.built},
                         {"sold", t.sold},
                         {"kills", t.kills},
                         {"shots", t.shots},
                         {"damage", t.damage}});
    for (const auto& m : marks)
        markRows.push_back(
            {{"time", m.time}, {"wave", m.wave}, {"kind", m.kind}, {"element", m.element}});
    const json goldRow = {{"start", gold.start},         {"bounty", gold.bounty},
                          {"waveBonus", gold.waveBonus}, {"interest", gold.interest},
                          {"sales", gold.sales},         {"other", gold.other},
                          {"spent", gold.spent},         {"end", gold.end}};
    const json scoreRow = {{"beforeBonus", score.beforeBonus},
                           {"worthBonus", score.worthBonus},
                           {"speedMul", score.speedMul},
                           {"bossBonus", score.bossBonus},
                           {"total", score.total}};
    // Some values are written for readers of the JSON only. totalDamage is the sum of the tower
    // rows and is not read back, since TotalDamage computes it again; interestGold repeats
    // gold.interest; waveOn is null when no wave was in progress.
    return {{"map", map},
            {"mode", mode},
            {"difficulty", difficulty},
            {"finished", finished},
            {"won", won},
            {"duration", duration},
            {"wavesCleared", wavesCleared},
            {"finalScore", finalScore},
            {"lives", lives},
            {"towersBuilt", towersBuilt},
            {"towersSold", towersSold},
            {"interestGold", gold.interest},
            {"leaksInWaveOn", leaksInWaveOn},
            {"totalDamage", TotalDamage()},
            {"elements", elements},
            {"waves", waveRows},
            {"waveOn", waveOn.wave > 0 ? WaveJson(waveOn) : json()},
            {"towerTypes", types},
            {"marks", markRows},
            {"gold", goldRow},
            {"score", scoreRow}};
}

// Never rejects the input: anything other than an object gives a default report.
MatchReport MatchReport::FromJson(const json& j) {
    MatchReport r;
    Read(j, "map", r.map);
    Read(j, "mode", r.mode);
    Read(j, "difficulty", r.difficulty);
    Read(j, "finished", r.finished);
    Read(j, "won", r.won);
    Read(j, "duration", r.duration);
    Read(j, "wavesCleared", r.wavesCleared);
    Read(j, "finalScore", r.finalScore);
    Read(j, "lives", r.lives);
    Read(j, "towersBuilt", r.towersBuilt);
    Read(j, "towersSold", r.towersSold);
    Read(j, "leaksInWaveOn", r.leaksInWaveOn);
    // Read before the gold block on purpose: a report without that block still gets its interest,
    // and where the block has its own value, that one replaces this.
    Read(j, "interestGold", r.gold.interest);
    // An element that is not an integer becomes 0 instead of being dropped, so the later ones keep
    // their positions.
    for (const json& e : Array(j, "elements"))
        r.elements.push_back(e.is_number_integer() ? e.get<int>() : 0);
    for (const json& w : Array(j, "waves")) r.waves.push_back(WaveFromJson(w));
    // The contains test has to come before the index, because operator[] on a const json requires
    // the key to exist. A null waveOn also falls to the branch below, which acts only if leaks
    // were counted: with 12 wave rows and 3 leaks it makes wave 13 with 3 leaks.
    if (j.is_object() && j.contains("waveOn") && j["waveOn"].is_object()) {
        r.waveOn = WaveFromJson(j["waveOn"]);
    } else if (r.leaksInWaveOn > 0) {
        // Written before the wave on was kept: its leaks and the match's end are known.
        r.waveOn.wave = static_cast<int>(r.waves.size()) + 1;
        // The wave's gold, net worth and bonuses cannot be recovered from the totals and keep
        // their defaults.
        r.waveOn.time = r.duration;
        r.waveOn.lives = r.lives;
        r.waveOn.score = r.finalScore;
        r.waveOn.leaks = r.leaksInWaveOn;
    }
    for (const json& t : Array(j, "towerTypes")) {
        MatchReportTowerType row;
        Read(t, "type", row.type);
        Read(t, "name", row.name);
        Read(t, "built", row.built);
        Read(t, "sold", row.sold);
        Read(t, "kills", row.kills);
        Read(t, "shots", row.shots);
        Read(t, "damage", row.damage);
        r.towerTypes.push_back(row);
    }
    for (const json& m : Array(j, "marks")) {
        MatchReportMark row;
        Read(m, "time", row.time);
        Read(m, "wave", row.wave);
        Read(m, "kind", row.kind);
        Read(m, "element", row.element);
        r.marks.push_back(row);
    }
    // Only the key is tested here; if its value is not an object, each Read returns at once and
    // the fields, including the interest set above, stay as they are.
    if (j.is_object() && j.contains("gold")) {
        const json& g = j["gold"];
        Read(g, "start", r.gold.start);
        Read(g, "bounty", r.gold.bounty);
        Read(g, "waveBonus", r.gold.waveBonus);
        Read(g, "interest", r.gold.interest);
        Read(g, "sales", r.gold.sales);
        Read(g, "other", r.gold.other);
        Read(g, "spent", r.gold.spent);
        Read(g, "end", r.gold.end);
    }
    // Without this block the breakdown keeps its defaults, while finalScore has already been read
    // from its own key.
    if (j.is_object() && j.contains("score")) {
        const json& s = j["score"];
        Read(s, "beforeBonus", r.score.beforeBonus);
        Read(s, "worthBonus", r.score.worthBonus);
        Read(s, "speedMul", r.score.speedMul);
        Read(s, "bossBonus", r.score.bossBonus);
        Read(s, "total", r.score.total);
    }
    return r;
}

}  // namespace Zorvat
