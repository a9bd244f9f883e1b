// The engine's HTTP client: form POSTs and GETs of text, run by libcurl's multi interface and
// polled once per frame on the main thread, so no frame ever waits on the network. A routine
// waits on a request with `co_await engine::HttpWait(request);` and reads the result after.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// One request and, once `Done()`, its outcome.
struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // the answer's body (capped at HttpSettings::maxBodyBytes)
    std::string error;  // empty on success: transport failure, timeout or an HTTP error status
    // The answer's headers, names in lower case (at most 64, each at most 1 KB).
    std::vector<std::pair<std::string, std::string>> headers;

    bool Done() const { return *done; }
    // Completed with a 2xx answer.
    bool Ok() const { return Done() && error.empty(); }
    // The value of the answer's header `name` (lower case), or "".
    std::string Header(const std::string& name) const;
};

struct HttpSettings {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    std::string caFile;  // trust anchors (PEM) instead of the system's certificates
    size_t maxBodyBytes = 1 << 20;
};

// One request's own limits beside the settings' (0: the settings' value), for an answer the
// caller expects to be larger or slower than the rest (a download).
struct HttpLimits {
    size_t maxBodyBytes = 0;
    long totalTimeoutMs = 0;
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    static inline HttpSettings settings;

    // Start a request; it runs in the background and completes during a later Poll.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpLimits limits = {});
    // Sends the fields as an application/x-www-form-urlencoded body, in the given order.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpFields& fields);
    // Sends `body` as it is, with the given Content-Type.
    static std::shared_ptr<HttpRequest> PostBody(const std::string& url,
                                                 const std::string& contentType, std::string body);

    // Moves every transfer on without blocking and completes the finished ones. The frame loop
    // calls it once per frame, before the routines run.
    static void Poll();
    // Requests started and not yet completed.
    static size_t InFlight();
    // Blocks until nothing is in flight or `maxSeconds` of wall time have passed; true when
    // idle. For tools that wait on the network on purpose (the scenario runner), never for
    // the game's own frames.
    static bool WaitIdle(double maxSeconds);
    // Ends every transfer; their requests complete with the error "cancelled".
    static void CancelAll();
    // Form encoding of the fields ("a=1&b=x%20y").
    static std::string EncodeForm(const HttpFields& fields);
};

// Awaitable: resumes the routine on the frame the request completes.
struct HttpWait : External {
    explicit HttpWait(const std::shared_ptr<HttpRequest>& r) : External(r->done) {}
};

}  // namespace engine
