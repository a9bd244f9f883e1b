/*
 * Checks which HTTP paths belong to the replay side and answers them: the state of a verification,
 * the download of a stored replay and the upload of a new one. An upload passes all its cheap
 * checks and is unpacked before the store is asked to claim its token, and only a claimed one
 * reaches the verification queue. The store keeps the compressed bytes as sent, while the queue
 * gets the unpacked text, so a download unpacks them again. Zero stands for a bad id throughout.
 */
#include "tools/leaderboard-server/ReplayRoutes.h"

#include <zlib.h>

#include <random>

namespace Leaderboard {
namespace {
// A positive decimal id of at most 18 digits, or 0.
long long ParseId(const std::string& s) {
    // The largest 18-digit number, 999999999999999999, fits a long long, so the sum below cannot
    // overflow. "0" also yields 0 and is refused like a malformed id.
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

// Each of the 8 draws gives 4 digits from its low 16 bits, lowest first: a draw ending in 0x1a2f
// appends "f2a1". The result is 32 lowercase digits, the form IsToken accepts.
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
    // Adding 16 to the window size makes zlib accept the gzip wrapper only, so raw deflate or zlib
    // data fails in inflate.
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
        // The check runs after every chunk, so a small body that unpacks to a huge text is stopped
        // at most 16384 bytes past the limit.
        if (out.size() > limit) {
            inflateEnd(&z);
            if (error)
                *error = "the replay is larger than " + std::to_string(limit >> 20) +
                         " MiB uncompressed";
            return std::nullopt;
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // Bytes left over after the end of the stream are refused too, and so is a second gzip member.
    const bool complete = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete) {
        if (error) *error = "the body is not one whole gzip stream";
        return std::nullopt;
    }
    return out;
}

// Zero and nothing differ here: 0 is a known path without a body, nothing is a path to refuse. The
// replay paths are known only while `verifying` is set.
std::optional<size_t> PagePath(const std::string& method, const std::string& path, bool verifying) {
    if (method == "GET" &&
        (path == "/" || path == "/classic" || path == "/express" || path == "/api/top"))
        return 0;
    if (!verifying) return std::nullopt;
    if (method == "POST" && path == kReplayPostPath) return kMaxReplayUpload;
    if (method == "GET" && path == kVerdictPath) return 0;
    if (method == "GET" && path.rfind("/replays/", 0) == 0) return 0;
    return std::nullopt;
}

// Anything that is neither the verdict path nor under /replays/ is handled as an upload, and the
// method is not looked at, so the caller must sort out other requests first.
PageAnswer AnswerReplayPath(const PageRequest& req, ScoreStore& store, VerifyQueue& queue) {
    auto answer = [](int status, std::string text) {
        PageAnswer a;
        a.status = status;
        a.body = std::move(text);
        return a;
    };
    if (req.path == kVerdictPath) {
        const long long id = ParseId(req.Param("id"));
        if (id == 0) return answer(400, "expected id");
        const std::string status = queue.Status(id);
        if (status.empty()) return answer(404, "unknown");
        return answer(200, status);
    }
    if (req.path.rfind("/replays/", 0) == 0) {
        std::string name = req.path.substr(9);
        const bool named = name.size() > 3 && name.compare(name.size() - 3, 3, ".zr") == 0;
        // "/replays/12.zr" leaves "12.zr", and cutting the last 3 characters gives id 12. A bare
        // ".zr" fails the length test and ends as 404.
        const long long id = named ? ParseId(name.substr(0, name.size() - 3)) : 0;
        if (id == 0) return answer(404, "not found");
        std::string error;
        const auto data = store.GetReplay(id, &error);
        // An empty error means the store was read and holds no such replay; a filled one means the
        // read failed.
        if (!data)
            return error.empty() ? answer(404, "no such replay")
                                 : answer(503, "storage unavailable");
        auto text = Gunzip(*data, kMaxReplayText, &error);
        if (!text) return answer(500, "the stored replay is damaged");
        PageAnswer a = answer(200, std::move(*text));
        a.headers.emplace_back("Content-Disposition",
                               "attachment; filename=\"zorvat-" + std::to_string(id) + ".zr\"");
        return a;
    }
    // The upload.
    if (req.contentType != "application/gzip")
        return answer(415, "expected a gzip-compressed replay (application/gzip)");
    const long long id = ParseId(req.Param("id"));
    const std::string token = req.Param("token");
    if (id == 0 || !IsToken(token)) return answer(400, "expected id and token");
    if (req.body.size() > kMaxReplayUpload)
        return answer(413, "replay larger than 1 MiB compressed");
    std::string error;
    auto replay = Gunzip(req.body, kMaxReplayText, &error);
    if (!replay) return answer(400, error);
    if (!ReplayBuildOf(*replay))
        return answer(400, "not a replay of a known build (no version in its header)");
    // Room is checked before the claim because PutReplay uses up the token. Refused here, the
    // sender can still repeat the same upload later.
    if (!queue.HasRoom()) return answer(503, "verification queue full: send it again later");
    Submission claimed;
    switch (store.PutReplay(id, token, req.body, &claimed, &error)) {
        case Claim::Unknown:
            return answer(404, "no submission waits for this replay");
        case Claim::Failed:
            return answer(503, "storage unavailable");
        case Claim::Taken:
            break;
    }
    // The text and the submission are moved into the queue, so neither may be used after this
    // line.
    queue.Push(id, std::move(*replay), std::move(claimed));
    return answer(202, "queued");
}

}  // namespace Leaderboard
