// What the server decides from a request's head alone, before any of its body is read: the
// route, the method, how the body is framed and how long it is, the form's media type. A body
// the server never needs (chunked, unannounced, over the limit) is refused here, so it is
// never buffered.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace Leaderboard {

enum class Route { Submit, ClassicList, ExpressList };

struct RequestHead {
    std::string method;
    std::string path;
    std::optional<std::string> contentLength, transferEncoding, contentType;
};

struct HeadVerdict {
    int status = 0;  // 0: go on and read the body; else the refusal's status
    std::string reason;
    Route route = Route::Submit;
    size_t bodyBytes = 0;  // the announced body length
};

HeadVerdict CheckHead(const RequestHead& head, size_t maxBodyBytes);

// The media type is exactly application/x-www-form-urlencoded (any case, parameters after
// ";" allowed).
bool IsFormType(const std::string& contentType);

}  // namespace Leaderboard
