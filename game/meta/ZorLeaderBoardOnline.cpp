// The online leaderboard: one submit per finished match, the two top lists fetched, and the
// parser of the server's list reply.
#include <cctype>
#include <climits>
#include <fstream>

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
    std::string text(kMaxReplayBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.empty() || text.size() > kMaxReplayBytes) {
        engine::Log::Warning("leaderboard: the replay " + replay + " cannot be sent");
        co_return;
    }
    auto request =
        engine::HttpClient::PostBody(ServerUrl() + path, "application/gzip", engine::Gzip(text));
    co_await engine::HttpWait(request);
    if (request->Ok())
        engine::Log::Info("replay sent for verification");
    else
        LogReason(*request);
}

engine::Routine ZorLeaderBoard::RetrieveClassic(bool) {
    return Retrieve(kClassicPath, true);
}

engine::Routine ZorLeaderBoard::RetrieveExpress(bool) {
    return Retrieve(kExpressPath, false);
}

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
    if (onGlobalListE.HasSubscribers()) onGlobalListE.Raise(true);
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
    if (i == end) return 0;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
        value = value * 10 + (t[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

std::vector<Entry> ZorLeaderBoard::GetEntryListFromString(const std::string& text, bool) {
    engine::Log::Info(text);
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == ':' || c == '\n')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    std::vector<Entry> list;
    for (size_t i = 0; i + 6 <= tokens.size(); i += 6) {
        Entry e;
        e.name = tokens[i];
        e.score = GetCount(tokens, i + 1);
        e.wave = GetCount(tokens, i + 2);
        e.duration = GetCount(tokens, i + 3);
        e.diff = GetCount(tokens, i + 4);
        e.map = GetCount(tokens, i + 5);
        list.push_back(std::move(e));
    }
    return list;
}

}  // namespace Zorvat
