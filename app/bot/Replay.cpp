#include "app/bot/Replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "game/command/MatchCommands.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/WaveDump.h"
#include "game/core/ZorBuildSetting.h"

namespace Zorvat::App {
namespace {
using Json = nlohmann::json;
// Open writes this mark and ParseHeader demands it, so changing it makes existing replays
// unreadable.
constexpr const char* kFormat = "zorvat-replay";
constexpr long long kMaxFileBytes = 64ll << 20;  // a week of play is far smaller
// Open picks the name by the number in MatchChoice, and ParseHeader turns it back through
// ParseDifficulty; order and spelling must agree with that function for a recording to be
// readable.
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};

// Keeps text quoted from a bad file from swamping the message: 100 characters become the first 77
// and three dots, 80 in all.
std::string Cut(const std::string& s) {
    return s.size() > 80 ? s.substr(0, 77) + "..." : s;
}

// Reads a header field of a given JSON type, or explains what is wrong with it.
template <typename T>
bool Field(const Json& j, const char* key, T& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        why = std::string("field \"") + key + "\" is missing";
        return false;
    }
    // A whole-number field takes only a whole number that fits: the library would otherwise
    // convert 1e90 or 2.5 by a cast (undefined for values out of range). Other kinds of value
    // are the library's type error below.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // Non-negative values are compared as unsigned 64-bit numbers, so a huge one can't turn
        // negative on the way. For an int, 3000000000 is refused as above 2147483647. The std::max
        // with 0 lets a negative value pass the upper test, since its cast would otherwise be
        // enormous; the lower test has judged it already, and refuses -1 for an unsigned field.
        const bool fits =
            it->is_number_unsigned()
                ? it->template get<uint64_t>() <=
                      static_cast<uint64_t>(std::numeric_limits<T>::max())
                : it->is_number_integer() &&
                      it->template get<int64_t>() >=
                          static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                      static_cast<uint64_t>(std::max<int64_t>(it->template get<int64_t>(), 0)) <=
                          static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (it->is_number() && !fits) {
            why = std::string("field \"") + key + "\" must be a whole number in range";
            return false;
        }
    }
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        why = std::string("field \"") + key + "\" has the wrong type";
        return false;
    }
    return true;
}

// Accepts lower-case digits only; the same value in capitals is refused.
bool IsChecksum(const std::string& s) {
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
           });
}

bool ParseHeader(const Json& h, ReplayFile& r, std::string& why) {
    std::string format, map, mode, difficulty;
    int version = 0;
    // The comma form used from here on stores the message in `why` and then returns false.
    if (!h.is_object()) return why = "the first line is not a replay header", false;
    if (!Field(h, "format", format, why)) return false;
    if (format != kFormat) return why = "not a replay file (format \"" + Cut(format) + "\")", false;
    // The version is settled before the other fields are looked at, so a file of another version
    // is reported as such and not as one with a missing field.
    if (!Field(h, "version", version, why)) return false;
    if (version != kReplayVersion)
        return why = "replay version " + std::to_string(version) +
                     " is not supported (this game reads version " +
                     std::to_string(kReplayVersion) + ")",
               false;
    // The chain stops at the first field that fails, which leaves `why` naming that one. The
    // "game" and "build" fields that Open writes are not checked here, so a replay from another
    // build still parses.
    if (!Field(h, "map", map, why) || !Field(h, "mode", mode, why) ||
        !Field(h, "difficulty", difficulty, why) || !Field(h, "seed", r.choice.seed, why) ||
        !Field(h, "chaos", r.choice.chaos, why) || !Field(h, "random", r.choice.random, why) ||
        !Field(h, "rush", r.choice.rush, why) || !Field(h, "bot", r.bot, why))
        return false;
    auto index = MapIndexByName(map);
    if (!index) return why = "unknown map \"" + Cut(map) + "\"", false;
    r.choice.mapIndex = *index;
    auto m = ParseGameMode(mode);
    if (!m) return why = "unknown mode \"" + Cut(mode) + "\"", false;
    r.choice.mode = *m;
    auto d = ParseDifficulty(difficulty);
    if (!d) return why = "unknown difficulty \"" + Cut(difficulty) + "\"", false;
    r.choice.difficulty = static_cast<int>(*d);
    return true;
}

// Tells the kinds of record apart by the key they hold, trying "end", then "wave", and taking the
// rest as commands. `lastFrame` and `ended` carry over from line to line, since order is part of
// what is checked.
bool ParseRecord(const Json& j, ReplayFile& r, int64_t& lastFrame, bool& ended, std::string& why) {
    if (!j.is_object()) return why = "a record is not a JSON object", false;
    if (ended) return why = "records after the end record", false;
    int64_t frame = 0;
    if (j.contains("end")) {
        int commands = 0, waves = 0;
        if (!Field(j, "frames", frame, why) || !Field(j, "commands", commands, why) ||
            !Field(j, "waves", waves, why))
            return false;
        // The counts reveal lines lost from the middle of a file, which the end record's mere
        // presence would not.
        if (commands != static_cast<int>(r.commands.size()) ||
            waves != static_cast<int>(r.waves.size()))
            return why = "the end record counts " + std::to_string(commands) + " commands and " +
                         std::to_string(waves) + " waves, the file holds " +
                         std::to_string(r.commands.size()) + " and " +
                         std::to_string(r.waves.size()),
                   false;
        // The match ran at least to the last thing recorded of it.
        if (frame < lastFrame)
            return why = "the end record's frames " + std::to_string(frame) +
                         " come before the last record's frame " + std::to_string(lastFrame),
                   false;
        r.frames = frame;
        ended = true;
        return true;
    }
    if (!Field(j, "frame", frame, why)) return false;
    // Equal frames are allowed, as several commands may fall in one frame: 120 after 120 passes,
    // 119 after 120 does not.
    if (frame < lastFrame || frame < 0) return why = "frames go backwards", false;
    lastFrame = frame;
    if (j.contains("wave")) {
        WaveCheck w;
        w.frame = frame;
        if (!Field(j, "wave", w.wave, why) || !Field(j, "checksum", w.checksum, why)) return false;
        if (!IsChecksum(w.checksum))
            return why = "the checksum \"" + Cut(w.checksum) + "\" is not sixteen hex digits",
                   false;
        // Waves are cleared one after another: the k-th record is wave k.
        const int next = static_cast<int>(r.waves.size()) + 1;
        if (w.wave != next)
            return why = "wave " + std::to_string(w.wave) + " where wave " + std::to_string(next) +
                         " comes next",
                   false;
        r.waves.push_back(w);
        return true;
    }
    engine::Command c;
    c.frame = frame;
    if (!Field(j, "command", c.name, why)) return false;
    const CommandRow* row = MatchCommands::Find(c.name);
    if (!row) return why = "unknown command \"" + Cut(c.name) + "\"", false;
    if (auto it = j.find("args"); it != j.end()) {
        if (!it->is_object()) return why = "field \"args\" is not an object", false;
        c.args = *it;
    }
    // Every argument fits the command's row of the table, as the command layer will ask.
    if (auto problem = CheckArgs(*row, c.args))
        return why = "command \"" + c.name + "\": " + problem->what, false;
    // The source is not stored in the file; each command read back is marked as coming from a
    // replay.
    c.source = "replay";
    r.commands.push_back(std::move(c));
    return true;
}
}  // namespace

std::string MapNameOf(int mapIndex) {
    return MapFileName(mapIndex);
}

// The reverse of MapNameOf, by exact spelling; replays store the name, so they don't depend on a
// map's index staying the same.
std::optional<int> MapIndexByName(const std::string& name) {
    for (int i = 0; i < kMapCount; ++i)
        if (MapFileName(i) == name) return i;
    return std::nullopt;
}

std::optional<ReplayFile> ReadReplay(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ReplayFile> {
        if (error) *error = "replay " + path + ": " + why;
        return std::nullopt;
    };
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return fail("cannot be read");
    // Checked before opening, because a directory has no text to read and opening a named pipe
    // could wait for a writer without end.
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (st.st_size > kMaxFileBytes) return fail("is larger than 64 MiB");
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Catches a failed open. An empty file sets the fail state of `text`, not of `file`, so it
    // goes on to ParseReplay and is reported as empty.
    if (!file) return fail("cannot be read");
    return ParseReplay(text.str(), path, error);
}

std::optional<ReplayFile> ParseReplay(const std::string& text, const std::string& name,
                                      std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ReplayFile> {
        if (error) *error = "replay " + name + ": " + why;
        return std::nullopt;
    };
    std::istringstream in(text);
    ReplayFile r;
    std::string line;
    int number = 0;
    int64_t lastFrame = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line turns into a message.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("line " + std::to_string(number) + ": not valid JSON");
        std::string why;
        const bool ok =
            number == 1 ? ParseHeader(j, r, why) : ParseRecord(j, r, lastFrame, ended, why);
        if (!ok) return fail("line " + std::to_string(number) + ": " + why);
    }
    if (number == 0) return fail("is empty");
    // A recording that stopped before Close ends up here, as does a file with only a header.
    if (!ended) return fail("is cut short (no end record): the file is damaged");
    return r;
}

// Truncates whatever `path` held. The counters are not reset, so a writer serves one recording.
bool ReplayWriter::Open(const std::string& path, const MatchChoice& c, const std::string& bot,
                        std::string* error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        if (error) *error = "replay " + path + ": cannot be written";
        return false;
    }
    const Json header = {{"format", kFormat},
                         {"version", kReplayVersion},
                         {"map", MapNameOf(c.mapIndex)},
                         {"mode", std::string(GameModeName(c.mode))},
                         {"difficulty", kDifficulties[c.difficulty]},
                         {"chaos", c.chaos},
                         {"random", c.random},
                         {"rush", c.rush},
                         {"seed", c.seed},
                         {"bot", bot},
                         {"game", ZorBuildSetting::GetVersion()},
                         {"build", ZorBuildSetting::BuildId()}};
    // dump() without an indent stays on one line and escapes line breaks inside strings, which the
    // line-by-line reader relies on.
    out_ << header.dump() << "\n";
    return true;
}

void ReplayWriter::Command(const engine::Command& c) {
    // Once opening or writing has failed the stream tests false, and later records are neither
    // written nor counted.
    if (!out_) return;
    out_ << Json{{"frame", c.frame}, {"command", c.name}, {"args", c.args}}.dump() << "\n";
    ++commands_;
}

void ReplayWriter::Wave(const WaveCheck& w) {
    if (!out_) return;
    out_ << Json{{"frame", w.frame}, {"wave", w.wave}, {"checksum", w.checksum}}.dump() << "\n";
    ++waves_;
}

// `frames` must not be below the frame of the last record written, or ParseRecord refuses the
// file.
void ReplayWriter::Close(int64_t frames) {
    if (!out_) return;
    out_ << Json{{"end", true}, {"frames", frames}, {"commands", commands_}, {"waves", waves_}}
                .dump()
         << "\n";
    out_.close();
}

}  // namespace Zorvat::App
