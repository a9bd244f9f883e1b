#include "tools/leaderboard-server/ReplayRoutes.h"

#include <httplib.h>
#include <zlib.h>

#include <random>

namespace Leaderboard {
namespace {
constexpr const char* kText = "text/plain; charset=utf-8";

void Answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, kText);
}

// A positive decimal id of at most 18 digits, or 0.
long long ParseId(const std::string& s) {
    if (s.empty() || s.size() > 18) return 0;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsToken(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string NewToken() {
    std::random_device random;  // the kernel's random source
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        const unsigned v = random();
        for (int k = 0; k < 4; ++k) token += kHex[(v >> (k * 4)) & 15];
    }
    return token;
}

std::optional<std::string> Gunzip(const std::string& body, size_t limit, std::string* error) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        if (error) *error = "cannot decompress";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (out.size() > limit) {
            inflateEnd(&z);
            if (error)
                *error = "the replay is larger than " + std::to_string(limit >> 20) +
                         " MiB uncompressed";
            return std::nullopt;
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    const bool complete = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete) {
        if (error) *error = "the body is not one whole gzip stream";
        return std::nullopt;
    }
    return out;
}

void AddReplayRoutes(httplib::Server& http, ScoreStore& store, VerifyQueue& queue) {
    http.Post(kReplayPostPath, [&](const httplib::Request& req, httplib::Response& res) {
        if (!queue.Enabled()) return Answer(res, 404, "this server verifies no replays");
        if (req.get_header_value("Content-Type") != "application/gzip")
            return Answer(res, 415, "expected a gzip-compressed replay (application/gzip)");
        const long long id = ParseId(req.get_param_value("id"));
        const std::string token = req.get_param_value("token");
        if (id == 0 || !IsToken(token)) return Answer(res, 400, "expected id and token");
        if (req.body.size() > kMaxReplayUpload)
            return Answer(res, 413, "replay larger than 1 MiB compressed");
        std::string error;
        auto replay = Gunzip(req.body, kMaxReplayText, &error);
        if (!replay) return Answer(res, 400, error);
        if (!ReplayBuildOf(*replay))
            return Answer(res, 400, "not a replay of a known build (no version in its header)");
        if (!queue.HasRoom()) return Answer(res, 503, "verification queue full: send it again later");
        Submission claimed;
        switch (store.PutReplay(id, token, req.body, &claimed, &error)) {
            case Claim::Unknown: return Answer(res, 404, "no submission waits for this replay");
            case Claim::Failed: return Answer(res, 503, "storage unavailable");
            case Claim::Taken: break;
        }
        queue.Push(id, std::move(*replay), std::move(claimed));
        Answer(res, 202, "queued");
    });
    http.Get(kVerdictPath, [&](const httplib::Request& req, httplib::Response& res) {
        const long long id = ParseId(req.get_param_value("id"));
        if (id == 0) return Answer(res, 400, "expected id");
        const std::string status = queue.Status(id);
        if (status.empty()) return Answer(res, 404, "unknown");
        Answer(res, 200, status);
    });
    http.Get(R"(/replays/(\d{1,18})\.zr)", [&](const httplib::Request& req, httplib::Response& res) {
        std::string error;
        const auto data = store.GetReplay(ParseId(req.matches[1]), &error);
        if (!data) return Answer(res, error.empty() ? 404 : 503, error.empty() ? "no such replay" : "storage unavailable");
        auto text = Gunzip(*data, kMaxReplayText, &error);
        if (!text) return Answer(res, 500, "the stored replay is damaged");
        res.set_header("Content-Disposition", "attachment; filename=\"zorvat-" + std::string(req.matches[1]) + ".zr\"");
        res.set_content(std::move(*text), "text/plain; charset=utf-8");
    });
}

}  // namespace Leaderboard
