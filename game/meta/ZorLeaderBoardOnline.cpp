// The online leaderboard: one submit per finished match, the two top lists fetched, and the
// parser of the server's list reply.
#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/log/Log.h"
#include "engine/net/Gzip.h"
#include "engine/net/HttpClient.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat {
namespace {
// The reason a request failed, for whoever reads the log after the fixed line.
void LogReason(const engine::HttpRequest& r) {
    engine::Log::Warning("leaderboard: " + r.method + " " + r.url + ": " + r.error);
}
}  // namespace

// The arguments are taken by value because the routine suspends at the wait, when references to
// the caller's objects could already dangle. On success it may start the replay upload, then
// fetches both global lists again; on failure it only logs.
engine::Routine ZorLeaderBoard::SubmitEntry(Entry entry, std::string replay) {
    const engine::HttpFields form = {
        {"Name", entry.name},
        {"Score", std::to_string(entry.score)},
        {"Wave", std::to_string(entry.wave)},
        {"Duration", std::to_string(entry.duration)},
        {"Difficulty", std::to_string(entry.diff)},
        {"Map", std::to_string(entry.map)},
        {"Mode", std::to_string(entry.mode)},
        {"Version", ZorBuildSetting::GetVersion()},
    };
    auto request = engine::HttpClient::PostForm(ServerUrl() + kSubmitPath, form);
    co_await engine::HttpWait(request);
    if (request->Ok()) {
        engine::Log::Info("submitted   " + request->body);
        // A server that verifies names where the replay goes; older ones never do, and then
        // nothing more is sent.
        const std::string next = request->Header("zorvat-replay");
        // The search is limited to position 0, so this is a prefix test. The header is appended to
        // ServerUrl(), and a value that does not begin with kReplayPath starts no upload.
        if (!replay.empty() && next.rfind(kReplayPath, 0) == 0)
            StartRoutine(SendReplay(next, replay));
        StartRoutine(RetrieveClassic(false));
        StartRoutine(RetrieveExpress(false));
    } else {
        engine::Log::Info("error");
        LogReason(*request);
    }
}

engine::Routine ZorLeaderBoard::SendReplay(std::string path, std::string replay) {
    std::ifstream in(replay, std::ios::binary);
    // The buffer is one byte larger than the limit, so a file of exactly kMaxReplayBytes can be
    // told from a longer one without reading the rest.
    std::string text(kMaxReplayBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, and gcount gives the bytes that did
    // arrive. A file that cannot be opened gives 0 and is refused below as empty.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.empty() || text.size() > kMaxReplayBytes) {
        engine::Log::Warning("leaderboard: the replay " + replay + " cannot be sent");
        co_return;
    }
    // The size limit was checked on the uncompressed text; compression happens only here.
    auto request =
        engine::HttpClient::PostBody(ServerUrl() + path, "application/gzip", engine::Gzip(text));
    co_await engine::HttpWait(request);
    if (request->Ok())
        engine::Log::Info("replay sent for verification");
    else
        LogReason(*request);
}

// Decodes UTF-8 by hand so that the length limit counts characters, not bytes. Broken bytes become
// U+FFFD, control characters vanish, and nullopt is returned only when the result is too long. A
// name made only of control characters comes back empty, not refused.
std::optional<std::string> ZorLeaderBoard::ShownName(const std::string& raw) {
    constexpr const char* kReplacement = "\xEF\xBF\xBD";
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < raw.size();) {
        const auto b = static_cast<unsigned char>(raw[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        size_t n = b < 0x80             ? 1
                   : (b & 0xE0) == 0xC0 ? 2
                   : (b & 0xF0) == 0xE0 ? 3
                   : (b & 0xF8) == 0xF0 ? 4
                                        : 0;
        uint32_t cp = n == 1 ? b : n == 2 ? b & 0x1Fu : n == 3 ? b & 0x0Fu : b & 0x07u;
        bool valid = n > 0 && i + n <= raw.size();
        // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82, then
        // 0x20AC, the euro sign.
        for (size_t k = 1; valid && k < n; ++k) {
            const auto c = static_cast<unsigned char>(raw[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to
        // 0x2F, below the 0x80 required for two bytes, so this overlong form is invalid.
        // Surrogates and values above 0x10FFFF fail as well.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && cp >= least[n] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        // Only one byte is skipped, so the next one is judged on its own: C0 AF yields two
        // replacement characters, and both count toward the limit.
        if (!valid) {
            out += kReplacement;
            ++characters;
            ++i;
            continue;
        }
        const bool control =
            cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
        if (!control) {
            out.append(raw, i, n);
            ++characters;
        }
        i += n;
    }
    if (characters > kMaxFetchedNameLength) return std::nullopt;
    return out;
}

// The flag is ignored. This is a plain function, not a coroutine: it hands back the routine made
// by Retrieve for the caller to start.
engine::Routine ZorLeaderBoard::RetrieveClassic(bool) {
    return Retrieve(kClassicPath, true);
}

engine::Routine ZorLeaderBoard::RetrieveExpress(bool) {
    return Retrieve(kExpressPath, false);
}

// A failed request returns before anything is assigned, so the list fetched earlier stays in
// place.
engine::Routine ZorLeaderBoard::Retrieve(std::string path, bool classic) {
    auto request = engine::HttpClient::Get(ServerUrl() + path);
    co_await engine::HttpWait(request);
    if (!request->Ok()) {
        engine::Log::Warning("warning - leaderboard data retrival error");
        LogReason(*request);
        co_return;
    }
    auto list = GetEntryListFromString(request->body, false);
    if (classic) {
        globalClassicList = std::move(list);
        globalClassicLoaded = true;
    } else {
        globalExpressList = std::move(list);
        globalExpressLoaded = true;
    }
    // Raised after the list and its loaded flag are set, so subscribers find the new data in
    // place.
    if (onGlobalListE.HasSubscribers()) onGlobalListE.Raise(true);
    // A server that verifies results names where the same list comes with their marks; older
    // ones never do, and then nothing more is asked.
    const char* top = classic ? kTopClassicPath : kTopExpressPath;
    // The header is only compared, and the path requested is our own constant. RetrieveTop later
    // replaces the plain list stored above.
    if (request->Header("zorvat-top") == top) StartRoutine(RetrieveTop(top, classic));
}

// A whole decimal integer, surrounding blanks allowed; anything else (or out of range) is 0.
int ZorLeaderBoard::GetCount(const std::vector<std::string>& tokens, size_t index) {
    if (index >= tokens.size()) return 0;
    const std::string& t = tokens[index];
    size_t i = 0, end = t.size();
    while (i < end && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(t[end - 1]))) --end;
    bool negative = false;
    if (i < end && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    // Blank text or a lone sign has no digits and counts as 0.
    if (i == end) return 0;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
        value = value * 10 + (t[i] - '0');
        // Checking after every digit keeps value far from overflowing. One more than INT_MAX is
        // let through because INT_MIN has that magnitude; without a minus sign the check after the
        // loop turns it into 0.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

std::vector<Entry> ZorLeaderBoard::GetEntryListFromString(const std::string& text, bool) {
    engine::Log::Info(text);
    std::vector<Entry> list;
    size_t refused = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still read; start then moves past the end of the text
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Once the list is full, further lines are counted for the log without being parsed.
        if (list.size() >= kMaxFetchedPerMode) {
            ++refused;
            continue;
        }
        if (auto e = ParseListRecord(line))
            list.push_back(std::move(*e));
        else
            ++refused;
    }
    LogLeftOut(refused, "the reply");
    return list;
}

void ZorLeaderBoard::LogLeftOut(size_t refused, const std::string& what) {
    if (refused > 0)
        engine::Log::Warning("leaderboard: " + std::to_string(refused) +
                             (refused == 1 ? " record" : " records") + " of " + what +
                             " left out (malformed, out of range or past " +
                             std::to_string(kMaxFetchedPerMode) + ")");
}

// A record is name:score:wave:duration:difficulty:map, so "Ann:5000:21:640:1:2" is wave 21 on map
// 2 at Hard. A colon inside the name makes a seventh token and the record is refused. Fields the
// record does not carry, mode among them, keep the defaults of Entry.
std::optional<Entry> ZorLeaderBoard::ParseListRecord(const std::string& line) {
    std::vector<std::string> tokens(1);
    for (char c : line) {
        if (c == ':')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    if (tokens.size() != 6) return std::nullopt;
    auto name = ShownName(tokens[0]);
    if (!name) return std::nullopt;
    Entry e;
    e.name = std::move(*name);
    e.score = GetCount(tokens, 1);
    e.wave = GetCount(tokens, 2);
    e.duration = GetCount(tokens, 3);
    e.diff = GetCount(tokens, 4);
    e.map = GetCount(tokens, 5);
    if (!InServerRange(e)) return std::nullopt;
    return e;
}

// Shared by the plain and the JSON parser, so both lists accept the same values. Wave starts at 1
// because it is the wave index plus one.
bool ZorLeaderBoard::InServerRange(const Entry& e) {
    return e.score >= 0 && e.score <= 1000000000 && e.wave >= 1 && e.wave <= 10000 &&
           e.duration >= 0 && e.duration <= 10000000 && e.diff >= -1 && e.diff <= 3 && e.map >= 0 &&
           e.map <= kLastMap;
}

}  // namespace Zorvat
