/*
 * Judges a request by its path, method and headers and yields either a route with the announced
 * body length or a refusal status with its reason. The checks run in a fixed order and the first
 * failure decides the answer: length syntax, path, method, framing, size, then media type. Nothing
 * is kept between calls.
 */
#include "tools/leaderboard-server/RequestHead.h"

#include <cctype>
#include <cstdint>

namespace Leaderboard {
namespace {
constexpr const char* kSubmitPath = "/mobile/data-post.php";
constexpr const char* kClassicPath = "/mobile/classic-get-new.php";
constexpr const char* kExpressPath = "/mobile/express-get-new.php";
constexpr const char* kLengthRequired = "length required: send the body with a Content-Length";

std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// The announced length; nothing when malformed. Lengths past 18 digits are taken as the
// largest, which every limit refuses.
std::optional<size_t> Length(const std::string& text) {
    // Signs and inner spaces fail the digit test, so "+5" and "1 2" are malformed, while " 12 "
    // gives 12.
    const std::string n = Trimmed(text);
    if (n.empty()) return std::nullopt;
    size_t bytes = 0;
    for (char c : n) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tested before the multiplication so that it cannot overflow: at the 19th digit of
        // 1234567890123456789, `bytes` is already 123456789012345678 and the largest value is
        // returned.
        if (bytes > 100000000000000000ull) return SIZE_MAX;
        bytes = bytes * 10 + static_cast<size_t>(c - '0');
    }
    return bytes;
}
}  // namespace

bool IsFormType(const std::string& contentType) {
    // Without a ";" find returns npos and the whole text is kept. Trimming afterwards also drops a
    // space before the ";".
    const std::string type = Trimmed(contentType.substr(0, contentType.find(';')));
    const std::string form = "application/x-www-form-urlencoded";
    // Equal sizes keep form[i] in range in the loop below.
    if (type.size() != form.size()) return false;
    for (size_t i = 0; i < type.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != form[i]) return false;
    return true;
}

HeadVerdict CheckHead(const RequestHead& head, size_t maxBodyBytes) {
    HeadVerdict v;
    // Returns a copy of the verdict as filled so far, so a refusal may already carry a route and a
    // body length.
    auto refuse = [&v](int status, const char* reason) {
        v.status = status;
        v.reason = reason;
        return v;
    };
    std::optional<size_t> length;
    if (head.contentLength) {
        length = Length(*head.contentLength);
        if (!length) return refuse(400, "bad request: malformed Content-Length");
        v.bodyBytes = *length;
    }
    if (head.path == kSubmitPath)
        v.route = Route::Submit;
    else if (head.path == kClassicPath)
        v.route = Route::ClassicList;
    else if (head.path == kExpressPath)
        v.route = Route::ExpressList;
    else
        return refuse(404, "not found");
    const bool submit = v.route == Route::Submit;
    // Submissions take POST alone; both lists take GET or HEAD.
    if (submit ? head.method != "POST" : head.method != "GET" && head.method != "HEAD")
        return refuse(405, "method not allowed");
    // Every body the server takes is small and announced up front; a chunked one would have
    // to be read chunk by chunk only to be refused.
    if (head.transferEncoding) return refuse(411, kLengthRequired);
    // This holds for the lists as well: a GET that announces too large a body is refused.
    if (length && *length > maxBodyBytes) return refuse(413, "body too large");
    if (submit && !length) return refuse(411, kLengthRequired);
    // A missing Content-Type counts as an empty one and is refused.
    if (submit && !IsFormType(head.contentType.value_or("")))
        return refuse(415, "expected a form (application/x-www-form-urlencoded)");
    return v;
}

}  // namespace Leaderboard
