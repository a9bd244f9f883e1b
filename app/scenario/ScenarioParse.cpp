// Reading and checking a scenario script, all of it before anything runs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "app/scenario/ScenarioFields.h"
#include "app/scenario/ScenarioHooks.h"
#include "app/scenario/ScenarioScript.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/map/JsonInput.h"
#include "game/types/BaseElement.h"

namespace Zorvat::Scenario {
namespace {
using nlohmann::json;

// An absent map and an explicit null both give index 0. A number such as 2.5 is neither an integer
// nor a string, so it becomes -1 and is refused together with unknown names.
void ReadMap(const json& v, Setup& s) {
    int index = 0;
    if (v.is_null()) {
        // No map given: the first.
    } else if (v.is_number_integer())
        index = WholeNumber(v, "map", 0, kMapCount - 1);
    else
        index = v.is_string() ? MapIndexOf(v.get<std::string>()) : -1;
    if (index < 0)
        Fail(
            "field \"map\" must be a map index 0..4, a map name (grove, lava, ruins, spiral, "
            "ice) or a map scene name");
    s.mapIndex = index;
    std::string error;
    // The map is loaded while the script is still being checked, because ReadTap needs its
    // platforms for the tap limits. An unreadable map file therefore fails the script before any
    // match exists.
    auto map = MapData::Load(MapFileName(index), &error);
    if (!map) Fail("map " + MapFileName(index) + ": " + error);
    s.map = std::move(*map);
}

// The way a value is spelled in JSON picks its store type: 1 becomes an int, 1.0 a float and "1" a
// string. Booleans, null, lists and objects are refused.
void ReadStoreKeys(const json& v, Setup& s) {
    if (!v.is_object()) Fail("field \"storeKeys\" must be an object of key: value");
    for (const auto& [key, value] : v.items()) {
        if (key.empty()) Fail("a store key must not be empty");
        // Only what the store's types hold: a 32-bit whole number, a finite float, a string.
        if (value.is_number_integer()) {
            // The range is tested before narrowing, since 2147483648 would not fit and the cast to
            // int would turn it into a negative number.
            if (!InRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                Fail("store key " + Quote(key) + " must hold a whole number from " +
                     std::to_string(std::numeric_limits<int>::min()) + " to " +
                     std::to_string(std::numeric_limits<int>::max()));
            s.storeKeys.push_back({key, static_cast<int>(value.get<long long>())});
        } else if (value.is_number()) {
            // The test looks at the value after the cast to float: 1e39 is finite as a double but
            // becomes infinity as a float, so it is refused.
            const double d = value.get<double>();
            if (!std::isfinite(static_cast<float>(d)))
                Fail("store key " + Quote(key) + " must hold a number a float can hold (at most " +
                     "about 3.4e38 either way)");
            s.storeKeys.push_back({key, static_cast<float>(d)});
        } else if (value.is_string())
            s.storeKeys.push_back({key, value.get<std::string>()});
        else
            Fail("store key " + Quote(key) + " must hold a number or a string");
    }
}

// Fields left out keep the defaults of Setup, except the map, which is always read because an
// index and loaded map data are needed in any case.
Setup ReadSetup(const json& v) {
    if (!v.is_object()) Fail("must be an object");
    // A new setup field has to be added to this list as well as read below, or scripts that use it
    // are refused.
    OnlyKeys(v, {"map", "mode", "difficulty", "chaos", "random", "rush", "devMode", "campaign",
                 "seed", "dataDir", "memoryStore", "storeKeys", "lives", "resume", "leaderboard"});
    Setup s;
    static const json kNone;
    // On a const json, operator[] with an absent key is undefined behaviour, hence the contains
    // test before each optional read here and below.
    ReadMap(v.contains("map") ? v["map"] : kNone, s);
    // OneOf gives the position in the list, which is cast straight to the enum, so both lists must
    // keep the order of the enumerators: "Express" gives 1 and "Hard" gives 2.
    static const std::array<const char*, 2> kModes = {"Classic", "Express"};
    static const std::array<const char*, 5> kDifficulties = {"Easy", "Normal", "Hard", "VeryHard",
                                                             "Insane"};
    if (v.contains("mode")) s.mode = static_cast<_GameMode>(OneOf(v["mode"], "mode", kModes));
    if (v.contains("difficulty"))
        s.difficulty =
            static_cast<_Difficulty>(OneOf(v["difficulty"], "difficulty", kDifficulties));
    if (v.contains("chaos")) s.chaos = Flag(v["chaos"], "chaos");
    if (v.contains("random")) s.random = Flag(v["random"], "random");
    if (v.contains("rush")) s.rush = Flag(v["rush"], "rush");
    if (v.contains("devMode")) s.devMode = Flag(v["devMode"], "devMode");
    if (v.contains("campaign")) s.campaign = WholeNumber(v["campaign"], "campaign", 0, 3);
    if (v.contains("seed")) {
        // The JSON library keeps whole numbers from 0 up as unsigned, -1 as signed and 1.0 as a
        // float, so this one test refuses both of the latter. Numbers beyond 64 bits are parsed as
        // floats and fail here too.
        if (!v["seed"].is_number_unsigned()) Fail("field \"seed\" must be a whole number >= 0");
        s.seed = v["seed"].get<uint64_t>();
    }
    if (v.contains("dataDir")) s.dataDir = Text(v["dataDir"], "dataDir");
    // Only a true memoryStore conflicts with dataDir. On its own it changes nothing, because an
    // empty dataDir already selects the memory store in OpenStore.
    if (v.contains("memoryStore") && Flag(v["memoryStore"], "memoryStore") && !s.dataDir.empty())
        Fail("\"memoryStore\" and \"dataDir\" exclude each other");
    if (v.contains("storeKeys")) ReadStoreKeys(v["storeKeys"], s);
    if (v.contains("lives")) s.lives = WholeNumber(v["lives"], "lives", 1, 1000000);
    if (v.contains("resume")) s.resume = Flag(v["resume"], "resume");
    if (v.contains("leaderboard")) {
        s.leaderboard = Text(v["leaderboard"], "leaderboard");
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test; it is case-sensitive.
        if (s.leaderboard.rfind("http://", 0) != 0 && s.leaderboard.rfind("https://", 0) != 0)
            Fail("field \"leaderboard\" must be an address starting with http:// or https://");
    }
    return s;
}

// Takes the whole step object, which is why "do" is among the allowed keys. Fields that are absent
// stay empty optionals, and ApplyCheat skips those.
Cheat ReadCheat(const json& v) {
    OnlyKeys(v, {"do", "gold", "lives", "mana", "startMana", "elements"});
    Cheat c;
    constexpr int kBig = 100000000;
    if (v.contains("gold")) c.gold = WholeNumber(v["gold"], "gold", 0, kBig);
    if (v.contains("lives")) c.lives = WholeNumber(v["lives"], "lives", 0, kBig);
    if (v.contains("mana")) c.mana = WholeNumber(v["mana"], "mana", 0, kBig);
    if (v.contains("startMana")) c.startMana = WholeNumber(v["startMana"], "startMana", 0, kBig);
    if (v.contains("elements")) {
        const json& e = v["elements"];
        if (!e.is_object()) Fail("field \"elements\" must be an object of element: level");
        // Element takes a JSON value, so the key is wrapped in one; its result is the array index
        // that ApplyCheat later uses as the element number. The level's field name includes the
        // key, so a message can point at the entry.
        for (const auto& [name, level] : e.items())
            c.elements[static_cast<size_t>(Element(json(name), "elements"))] =
                WholeNumber(level, "elements." + name, 0, 3);
    }
    // The test is whether a value is present, not whether it is non-zero: {"gold": 0} passes,
    // while a bare cheat or one with an empty "elements" object is refused.
    if (!c.gold && !c.lives && !c.mana && !c.startMana &&
        std::none_of(c.elements.begin(), c.elements.end(), [](auto& l) { return l.has_value(); }))
        Fail("a cheat must set at least one of gold, lives, mana, startMana, elements");
    return c;
}

// Waits on the network, at most `limit` seconds of wall time (10 by default).
void ReadNetworkIdle(const json& v, Step& s) {
    OnlyKeys(v, {"do", "until", "limit"});
    s.until = "networkIdle";
    if (!v.contains("limit")) return;
    // The type is tested first because get<double> would throw on a string. 0 is refused and 600
    // is still accepted.
    if (!v["limit"].is_number() || v["limit"].get<double>() <= 0.0 ||
        v["limit"].get<double>() > 600.0)
        Fail("field \"limit\" must be a number of seconds above 0, at most 600");
    s.limit = v["limit"].get<double>();
}

// Comparing the two contains results catches both fields and neither field at once. Both together
// are always refused; neither is accepted only with "until". So {"seconds": 1, "frames": 60}
// fails, while a lone "until" passes and gets the default frame limit.
void ReadAdvance(const json& v, Step& s) {
    // Split off before the key check because this wait is limited by "limit" in wall time and
    // accepts neither "seconds" nor "frames".
    if (v.contains("until") && v["until"] == "networkIdle") return ReadNetworkIdle(v, s);
    OnlyKeys(v, {"do", "seconds", "frames", "until"});
    // With `until` the limit may be left out: kDefaultUntilFrames then.
    if (v.contains("seconds") == v.contains("frames") &&
        (v.contains("seconds") || !v.contains("until")))
        Fail("advance needs exactly one of \"seconds\" and \"frames\"");
    if (v.contains("seconds")) {
        s.seconds = Real(v["seconds"], "seconds", 0.0, kMaxAdvanceSeconds);
        // The lower bound handed to Real is 0.0, so 0 itself has to be turned away separately.
        if (s.seconds <= 0.0) Fail("field \"seconds\" must be a number above 0");
    } else if (v.contains("frames")) {
        s.frames = WholeNumber(v["frames"], "frames", 1, kMaxAdvanceFrames);
    } else {
        s.frames = kDefaultUntilFrames;
    }
    if (v.contains("until"))
        s.until = UntilNames()[static_cast<size_t>(OneOf(v["until"], "until", UntilNames()))];
}

// All fields are optional, so a camera step may change the zoom alone; what is left out keeps the
// defaults of Step.
void ReadCamera(const json& v, Step& s) {
    OnlyKeys(v, {"do", "focus", "zoom", "yaw"});
    if (v.contains("focus")) {
        const json& f = v["focus"];
        // The length is checked before f[0] and f[1] are read, since indexing past the end of a
        // const json array is undefined.
        if (!f.is_array() || f.size() != 2) Fail("field \"focus\" must be [x, z]");
        s.focusX = static_cast<float>(Real(f[0], "focus", -1000, 1000));
        s.focusZ = static_cast<float>(Real(f[1], "focus", -1000, 1000));
    }
    if (v.contains("zoom")) s.zoom = static_cast<float>(Real(v["zoom"], "zoom", 1, 1000));
    if (v.contains("yaw")) s.yaw = static_cast<float>(Real(v["yaw"], "yaw", -360, 360));
}

// Accepts two exclusive forms, a tower number or a platform with a tile. The setup is needed
// because the limits of the second form come from the loaded map.
void ReadTap(const json& v, const Setup& setup, Step& s) {
    OnlyKeys(v, {"do", "platform", "tile", "tower"});
    if (v.contains("tower")) {
        if (v.contains("platform") || v.contains("tile"))
            Fail("tap takes either \"tower\" or \"platform\" and \"tile\"");
        // Only the number's range is checked; which towers exist is not known until the match
        // runs.
        s.tower = WholeNumber(v["tower"], "tower", 0, 1000000000);
        return;
    }
    if (!v.contains("platform") || !v.contains("tile"))
        Fail("tap needs \"platform\" and \"tile\", or \"tower\"");
    const auto& plats = setup.map.platforms;
    // The platform number must be checked before it indexes plats on the next line.
    s.platform = WholeNumber(v["platform"], "platform", 0, static_cast<int>(plats.size()) - 1);
    const MapPlatform& p = plats[static_cast<size_t>(s.platform)];
    // Widening the first factor makes the whole product 64-bit, so large column and row counts do
    // not overflow an int.
    const long long tiles = static_cast<long long>(p.columns) * p.rows;
    // Tiles count from 0, so 6 columns by 4 rows allow 0..23. The cap at 2^30 keeps the cast to
    // int in range.
    s.tile = WholeNumber(v["tile"], "tile", 0, static_cast<int>(std::min(tiles, 1LL << 30)) - 1);
}

// Built once, on the first call. A new action needs an entry here, in ActionAvailable and in
// Perform, plus a case in ReadStep when it takes fields.
const std::map<std::string, Action>& ActionNames() {
    static const std::map<std::string, Action> names = {{"advance", Action::Advance},
                                                        {"timeScale", Action::TimeScale},
                                                        {"pause", Action::Pause},
                                                        {"resume", Action::Resume},
                                                        {"nextWave", Action::NextWave},
                                                        {"tap", Action::Tap},
                                                        {"build", Action::Build},
                                                        {"upgrade", Action::Upgrade},
                                                        {"combine", Action::Combine},
                                                        {"sell", Action::Sell},
                                                        {"summon", Action::Summon},
                                                        {"cheat", Action::Cheat},
                                                        {"snapshot", Action::Snapshot},
                                                        {"tiles", Action::Tiles},
                                                        {"quit", Action::Quit},
                                                        {"store", Action::Store},
                                                        {"damage", Action::Damage},
                                                        {"kill", Action::Kill},
                                                        {"screenshot", Action::Screenshot},
                                                        {"camera", Action::Camera}};
    return names;
}

// Turns one JSON object into a Step: the name picks the action, and the action picks which other
// fields are allowed. It stops at the first fault by throwing, and ParseScript adds the step
// number to the message.
Step ReadStep(const json& v, const Setup& setup) {
    if (!v.is_object()) Fail("must be an object with a \"do\" field");
    if (!v.contains("do") || !v["do"].is_string()) Fail("missing the action field \"do\"");
    Step s;
    s.name = v["do"].get<std::string>();
    const auto it = ActionNames().find(s.name);
    if (it == ActionNames().end()) Fail("unknown action " + Quote(s.name));
    s.action = it->second;
    switch (s.action) {
        case Action::Advance:
            ReadAdvance(v, s);
            break;
        case Action::TimeScale:
            OnlyKeys(v, {"do", "value"});
            if (!v.contains("value")) Fail("timeScale needs a \"value\"");
            // Narrowed to float before the lower limit is tested, so the comparison sees the very
            // value that Perform later passes on. 0 skips that test and stays allowed.
            s.value = static_cast<float>(Real(v["value"], "value", 0.0, 100.0));
            // A scale so small that game time hardly moves would make `advance` step forever.
            if (s.value > 0.f && s.value < kMinTimeScale)
                Fail("field \"value\" must be 0 or from " + Trimmed(kMinTimeScale) + " to 100");
            break;
        case Action::Tap:
            ReadTap(v, setup, s);
            break;
        case Action::Build:
            OnlyKeys(v, {"do", "id"});
            if (!v.contains("id")) Fail("build needs the build ID \"id\" (0..8)");
            s.buildId = WholeNumber(v["id"], "id", 0, 8);
            break;
        case Action::Combine:
        case Action::Summon:
            OnlyKeys(v, {"do", "element"});
            // Two actions share this case, so the message takes its action name from the step.
            if (!v.contains("element")) Fail(s.name + " needs an \"element\"");
            s.element = Element(v["element"], "element");
            break;
        case Action::Cheat:
            s.cheat = ReadCheat(v);
            break;
        case Action::Store:
            OnlyKeys(v, {"do", "prefix"});
            if (v.contains("prefix")) s.prefix = Text(v["prefix"], "prefix");
            break;
        case Action::Snapshot:
            ReadSnapshot(v, s);
            break;
        case Action::Damage:
        case Action::Kill:
            ReadDamage(v, s);
            break;
        case Action::Camera:
            ReadCamera(v, s);
            break;
        case Action::Screenshot:
            ReadScreenshot(v, s);
            break;
        // Covers the actions without fields, such as pause, sell and quit. A new action that takes
        // fields would have them refused here until it gets its own case.
        default:
            OnlyKeys(v, {"do"});
            break;
    }
    if (!ActionAvailable(s.action)) Fail("action " + Quote(s.name) + " is not available yet");
    return s;
}
}  // namespace

// Returns a script only when all of it passed; the first fault gives nullopt and, if error is not
// null, a message that starts with the place of the fault.
std::optional<Script> ParseScript(const std::string& text, std::string* error) {
    std::string why;
    auto parsed = ParseJsonText(text, kMaxDepth, &why);
    if (!parsed) {
        if (error) *error = "not valid JSON: " + why;
        return std::nullopt;
    }
    const json& root = *parsed;
    Script script;
    // Names the part being read and is moved on before each part, so a fault in the third entry is
    // reported as "step 3: ...".
    std::string where = "script";
    try {
        if (!root.is_object()) Fail("must be an object with \"setup\" and \"steps\"");
        // "comment" is accepted but not read, so a script can carry a note.
        OnlyKeys(root, {"setup", "steps", "comment"});
        where = "setup";
        // A missing setup is read as an empty object, so it takes the same path and ends up with
        // the first map and the defaults.
        static const json kEmpty = json::object();
        // Must come before the steps, because ReadTap takes its limits from the map loaded here.
        script.setup = ReadSetup(root.contains("setup") ? root["setup"] : kEmpty);
        where = "script";
        if (!root.contains("steps") || !root["steps"].is_array())
            Fail("field \"steps\" must be a list of steps");
        const json& steps = root["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            where = "step " + std::to_string(i + 1);
            Step s = ReadStep(steps[i], script.setup);
            // Numbered from 1, since the runner's output uses step 0 for the setup line.
            s.number = static_cast<int>(i + 1);
            script.steps.push_back(std::move(s));
        }
    } catch (const ScriptError& e) {
        if (error) *error = where + ": " + e.what();
        return std::nullopt;
    } catch (const json::exception& e) {
        // Errors thrown by the JSON library itself, such as a read of the wrong type, end up here
        // and are reported like the script's own, with their text shortened.
        if (error) *error = where + ": " + CutForMessage(e.what(), 200);
        return std::nullopt;
    }
    return script;
}

}  // namespace Zorvat::Scenario
