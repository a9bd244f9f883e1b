/*
 * Runs HTTP requests without blocking, on one curl multi handle shared by the process. Start sets
 * up a Transfer and hands the caller a shared HttpRequest; curl's callbacks fill in its headers
 * and body while Poll drives the transfers. When one ends, Poll records the outcome, marks the
 * request done and destroys the Transfer. Nothing advances between polls, so Poll has to be called
 * repeatedly, or WaitIdle used to do so.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// What curl needs for one request while it runs. Curl holds raw pointers to this object and its
// buffers, so it must stay at one address until the easy handle is cleaned up.
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string postBody;  // curl reads it while the transfer runs
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    size_t maxBodyBytes = 0;
    curl_slist* requestHeaders = nullptr;
};

// The header list goes after the easy handle, which refers to it until then.
void Cleanup(const CurlLibrary& curl, Transfer& t) {
    curl.easy_cleanup(t.easy);
    if (t.requestHeaders) curl.slist_free_all(t.requestHeaders);
    t.requestHeaders = nullptr;
}

// The transfers in flight. libcurl is opened by the first request, not before.
struct Multi {
    const CurlLibrary* curl = nullptr;
    CURLM* handle = nullptr;
    std::string problem;  // why there is no handle
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Opens curl on the first call. A failure is remembered in problem, so later requests fail at
    // once with the same reason.
    bool Ready() {
        if (handle) return true;
        if (!problem.empty()) return false;
        curl = CurlLibrary::Get(&problem);
        if (curl) handle = curl->multi_init();
        if (!handle && problem.empty()) problem = "libcurl gives no transfer handle";
        return handle != nullptr;
    }
    // Each easy handle is detached before it is cleaned up, and the multi handle goes last, the
    // order curl asks for.
    ~Multi() {
        if (!handle) return;
        for (auto& t : transfers) {
            curl->multi_remove_handle(handle, t->easy);
            Cleanup(*curl, *t);
        }
        curl->multi_cleanup(handle);
    }
};

Multi& TheMulti() {
    static Multi multi;
    return multi;
}

// Called by curl for each piece of the body. With a limit of 100 bytes and 90 stored, a piece of
// 20 is refused whole, while one of 10 still fits. The tooLarge flag lets Outcome name the real
// cause instead of a plain write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->request->body.size() + n > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->request->body.append(data, n);
    return n;
}

// Sets done last, so that the error is already in place once a caller sees it.
void Finish(Transfer& t, const std::string& error) {
    t.request->error = error;
    *t.request->done = true;
}

// Called by curl once per header line, the status line included. "Content-Type: text/html" is
// stored as "content-type" and "text/html". It returns n even for lines it skips, because any
// other count would end the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    auto& headers = t->request->headers;
    const std::string line(data, n);
    const size_t colon = line.find(':');
    if (line.rfind("HTTP/", 0) == 0) headers.clear();  // a new answer (after a 100 Continue)
    // Lines without a colon, lines over 1024 bytes and headers past the 64th are left out without
    // failing the request.
    if (colon == std::string::npos || n > 1024 || headers.size() >= 64) return n;
    std::string name = line.substr(0, colon), value = line.substr(colon + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
        value.erase(0, 1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    headers.emplace_back(std::move(name), std::move(value));
    return n;
}

// Returns a request in every case: if set-up fails, it is already done and carries the error, so
// callers need only one way to check.
std::shared_ptr<HttpRequest> Start(const std::string& method, const std::string& url,
                                   std::string postBody, const std::string& contentType = "",
                                   HttpLimits limits = {}) {
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->url = url;
    Multi& multi = TheMulti();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->postBody = std::move(postBody);
    const auto& s = HttpClient::settings;
    // A limit of 0 falls back to the shared settings, as does the total timeout below.
    t->maxBodyBytes = limits.maxBodyBytes > 0 ? limits.maxBodyBytes : s.maxBodyBytes;
    if (!multi.Ready()) {
        Finish(*t, "the HTTP client could not start: " + multi.problem);
        return request;
    }
    const CurlLibrary& curl = *multi.curl;
    t->easy = curl.easy_init();
    if (!t->easy) {
        Finish(*t, "the HTTP client could not start");
        return request;
    }
    CURL* e = t->easy;
    curl.easy_setopt(e, CURLOPT_URL, url.c_str());
    // Only web addresses; no redirects, so the request goes where it was sent.
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     limits.totalTimeoutMs > 0 ? limits.totalTimeoutMs : s.totalTimeoutMs);
    // The certificate must come from a known authority and, with the 2 below, also match the host
    // name.
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl.easy_setopt(e, CURLOPT_CAINFO, s.caFile.c_str());
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl.easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (method == "POST") {
        // The explicit size lets a body contain zero bytes; curl would otherwise stop at the first
        // one. Setting the fields is also what makes this a POST.
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postBody.size()));
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
        // Without a content type curl sends its default for form data, which is what PostForm
        // relies on.
        if (!contentType.empty()) {
            // No "Expect: 100-continue" wait before a larger body.
            t->requestHeaders =
                curl.slist_append(t->requestHeaders, ("Content-Type: " + contentType).c_str());
            t->requestHeaders = curl.slist_append(t->requestHeaders, "Expect:");
            curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->requestHeaders);
        }
    }
    // The transfer is not in the list yet, so it is cleaned up here instead of through Remove.
    if (curl.multi_add_handle(multi.handle, e) != CURLM_OK) {
        Cleanup(curl, *t);
        Finish(*t, "the HTTP client could not start");
        return request;
    }
    // Growth of the vector moves only the owning pointers, so the addresses given to curl stay
    // valid.
    multi.transfers.push_back(std::move(t));
    return request;
}

// Stores the status and returns the error text, empty on success. It reads from the easy handle,
// so it has to run before Remove.
std::string Outcome(const CurlLibrary& curl, Transfer& t, CURLcode code) {
    long status = 0;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->status = status;
    // Checked before the code, because a refused body also arrives as a curl error.
    if (t.tooLarge) return "the answer is too large";
    if (code != CURLE_OK)
        return t.errorBuffer[0] ? std::string(t.errorBuffer) : curl.easy_strerror(code);
    // 204 is a success; 302 is an error here, since redirects are not followed. The body received
    // stays in the request either way.
    if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
    return "";
}

// Destroys the Transfer, so t must not be used afterwards. The HttpRequest lives on for as long as
// the caller shares it.
void Remove(Multi& multi, Transfer* t) {
    multi.curl->multi_remove_handle(multi.handle, t->easy);
    Cleanup(*multi.curl, *t);
    auto it = std::find_if(multi.transfers.begin(), multi.transfers.end(),
                           [t](const auto& p) { return p.get() == t; });
    if (it != multi.transfers.end()) multi.transfers.erase(it);
}

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpLimits limits) {
    return Start("GET", url, "", "", limits);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const HttpFields& fields) {
    return Start("POST", url, EncodeForm(fields));
}

std::shared_ptr<HttpRequest> HttpClient::PostBody(const std::string& url,
                                                  const std::string& contentType,
                                                  std::string body) {
    return Start("POST", url, std::move(body), contentType);
}

// Names are stored in lower case and compared exactly: ask for "content-type", not "Content-Type".
// The first of repeated headers wins, and a missing one gives an empty string.
std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return "";
}

std::string HttpClient::EncodeForm(const HttpFields& fields) {
    std::string out;
    // Every byte but the unreserved letters, digits and -._~ as %XX, as curl escapes.
    auto escape = [](const std::string& s) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string r;
        for (const char ch : s) {
            // Unsigned, so that bytes from 128 up give a table index of 0 to 15. A space (0x20)
            // becomes %20, not a plus sign.
            const auto b = static_cast<unsigned char>(ch);
            if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                b == '-' || b == '.' || b == '_' || b == '~') {
                r += ch;
            } else {
                r += '%';
                r += kHex[b >> 4];
                r += kHex[b & 15];
            }
        }
        return r;
    };
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += escape(key) + "=" + escape(value);
    }
    return out;
}

void HttpClient::Poll() {
    Multi& multi = TheMulti();
    // Also covers the time before the first request, when multi.curl is still null.
    if (multi.transfers.empty()) return;
    const CurlLibrary& curl = *multi.curl;
    int running = 0;
    curl.multi_perform(multi.handle, &running);
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        // Gets back the Transfer that Start stored as the handle's private pointer.
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        const CURLcode code = msg->data.result;  // read before the handle goes
        Finish(*t, Outcome(curl, *t, code));
        Remove(multi, t);
    }
}

size_t HttpClient::InFlight() {
    return TheMulti().transfers.size();
}

// Polls until no transfer is left, or returns false when time runs out, with the remaining ones
// still in flight. With 0 seconds it polls once and does not wait.
bool HttpClient::WaitIdle(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(maxSeconds);
    Multi& multi = TheMulti();
    Poll();
    while (!multi.transfers.empty()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        // Sleeps until there is network activity, for at most 50 ms: with 120 ms left it waits up
        // to 50, with 30 left up to 30.
        multi.curl->multi_poll(multi.handle, nullptr, 0,
                               static_cast<int>(std::min<long long>(left, 50)), nullptr);
        Poll();
    }
    return true;
}

// Marks each request done with the error "cancelled", so nobody waits on it for ever. Finish comes
// first because Remove destroys the Transfer, and Remove also shortens the list, which ends the
// loop.
void HttpClient::CancelAll() {
    Multi& multi = TheMulti();
    while (!multi.transfers.empty()) {
        Transfer* t = multi.transfers.back().get();
        Finish(*t, "cancelled");
        Remove(multi, t);
    }
}

}  // namespace engine
