/*
 * Serves the score lists, score submissions and further pages over HTTP or HTTPS with
 * libmicrohttpd. Bind opens the socket and starts the library's threads, Listen parks the calling
 * thread until Stop, then shuts the library down. For each request, Callbacks::Access judges the
 * head, collects the body and finally calls Answer, which reads or writes the store; the Exchange
 * carries the state between those calls. Notify and Completed tell the connection deadlines when a
 * socket opens, ends a request or closes.
 */
#include "tools/leaderboard-server/LeaderboardServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/leaderboard-server/ListReply.h"
#include "tools/leaderboard-server/ReplayRoutes.h"
#include "tools/leaderboard-server/RequestHead.h"
#include "tools/leaderboard-server/VerifyQueue.h"

namespace Leaderboard {

// State of one request, made at the first Access call and deleted in Completed, so it lives
// through all the body chunks between.
struct LeaderboardServer::Exchange {
    // Status 0 means accepted so far; any other status is the refusal to send.
    HeadVerdict verdict;
    std::string body;
    size_t pageLimit = 0;  // a path beside the game's three: its body limit
    bool page = false;
    std::string method, path;
};

namespace {
constexpr const char* kText = "text/plain; charset=utf-8";
// A refused request whose announced body is at most this long is read to its end (and
// dropped) before the answer, so the connection stays usable and the client surely reads the
// answer; a longer one is answered at once and its connection closed.
constexpr size_t kDrainBytes = 64 * 1024;

// Keeps a missing header apart from an empty one: no Content-Length may be fine, while an empty
// one is refused for a page.
std::optional<std::string> Header(MHD_Connection* c, const char* name) {
    const char* v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
    if (!v) return std::nullopt;
    return std::string(v);
}

// The client's numeric address without its port, so all connections of one client share a rate
// limit. Clients whose address cannot be told share the key "?".
std::string Address(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET6_ADDRSTRLEN] = "?";
    if (!info || !info->client_addr) return text;
    const sockaddr* a = info->client_addr;
    if (a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text,
                  sizeof text);
    return text;
}

// The library copies the body, because the answer is gone before it has been sent. Queueing takes
// its own reference to the response, so ours is dropped here even when queueing fails.
MHD_Result SendPage(MHD_Connection* c, const PageAnswer& a) {
    MHD_Response* r = MHD_create_response_from_buffer(
        a.body.size(), const_cast<char*>(a.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, a.contentType.c_str());
    for (const auto& [name, value] : a.headers)
        MHD_add_response_header(r, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(a.status), r);
    MHD_destroy_response(r);
    return queued;
}

MHD_Result CollectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& query = *static_cast<std::map<std::string, std::string>*>(cls);
    // Keeps at most 16 different keys, and emplace lets the first value of a repeated key win. A
    // key without a value is stored with an empty one.
    if (key && query.size() < 16) query.emplace(key, value ? value : "");
    return MHD_YES;
}

// `close` asks for the connection to end after this answer, for when an unread body would
// otherwise be taken for the next request. An empty path leaves its header out.
MHD_Result Send(MHD_Connection* c, int status, const std::string& text, bool close,
                const std::string& replayPath = "", const std::string& topPath = "") {
    MHD_Response* r = MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, kText);
    if (close) MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
    if (!replayPath.empty()) MHD_add_response_header(r, kReplayHeader, replayPath.c_str());
    if (!topPath.empty()) MHD_add_response_header(r, kTopHeader, topPath.c_str());
    const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(status), r);
    MHD_destroy_response(r);
    return queued;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (!in.good() && !in.eof()) return std::nullopt;
    return s.str();
}

// The library's own messages: all of them while the server starts (they say why it could
// not), then at most one a minute: clients that hang up or misbehave would flood the log.
std::atomic<bool> startingUp{true};
void LibraryLog(void*, const char* format, va_list args) {
    static std::mutex m;
    static std::chrono::steady_clock::time_point last{};
    std::lock_guard lock(m);
    const auto now = std::chrono::steady_clock::now();
    // The time of the last message is also set during the start, so a server that logged then
    // stays quiet for the following minute. Messages held back are dropped, not counted.
    if (!startingUp && now - last < std::chrono::minutes(1)) return;
    last = now;
    // vsnprintf cuts a longer message to 511 characters; the newline is added below just when the
    // message has none.
    char line[512];
    vsnprintf(line, sizeof line, format, args);
    std::cerr << "leaderboard-server: http: " << line
              << (line[0] && line[strlen(line) - 1] == '\n' ? "" : "\n");
}

// Enough descriptors for every connection the server admits, when the hard limit allows.
void RaiseDescriptorLimit(int connections) {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return;
    const rlim_t want = static_cast<rlim_t>(connections) + 128;
    if (r.rlim_cur >= want) return;
    // Raises the soft limit up to the hard one: 1000 connections want 1128, but a hard limit of
    // 1024 gives 1024. A failure is not reported, and the server starts with the limit it has.
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? want : std::min(want, r.rlim_max);
    setrlimit(RLIMIT_NOFILE, &r);
}

// A listening socket on host:port with a deep queue; -1 with the reason.
int ListenOn(const std::string& host, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With no host, AI_PASSIVE yields the wildcard address, so the server listens on all
    // interfaces.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc =
        getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) {
        if (error) *error = "cannot listen on " + host + ":" + service + ": " + gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    std::string why = "no address";
    // Takes the first address that can be bound and listened on, so a name with several addresses
    // is served on one of them.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        // Lets a restarted server bind again while old connections on the port are still in
        // TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 1024) != 0) {
            // Read before close, which may change errno.
            why = strerror(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0 && error) *error = "cannot listen on " + host + ":" + service + ": " + why;
    return fd;
}

// Asks the socket itself, since a configured port of 0 lets the system choose one. The port is
// stored in network byte order, hence ntohs.
int BoundPort(int fd) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return -1;
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    return -1;
}
}  // namespace

// The library's C callbacks, with the server as `cls`. With a thread pool they run at the same
// time for different connections, so what they share through the server needs its own locking,
// while an Exchange belongs to one request.
struct Callbacks {
    static MHD_Result Access(void* cls, MHD_Connection* c, const char* url, const char* method,
                             const char*, const char* data, size_t* size, void** state) {
        auto& server = *static_cast<LeaderboardServer*>(cls);
        auto* x = static_cast<LeaderboardServer::Exchange*>(*state);
        // The library calls Access several times per request: first with the head and a null
        // state, then with each chunk of body, and last with size 0.
        if (!x) {
            // The head is in, none of the body has been read.
            x = new LeaderboardServer::Exchange;
            *state = x;
            const RequestHead head{method, url, Header(c, MHD_HTTP_HEADER_CONTENT_LENGTH),
                                   Header(c, MHD_HTTP_HEADER_TRANSFER_ENCODING),
                                   Header(c, MHD_HTTP_HEADER_CONTENT_TYPE)};
            x->verdict = CheckHead(head, server.config_.maxBodyBytes);
            x->method = method;
            x->path = url;
            // The paths beside the game's: the page, the lists as JSON, the replays.
            if (const auto limit = PagePath(method, url, server.verify_ != nullptr)) {
                x->page = true;
                x->pageLimit = *limit;
                // Drops what CheckHead decided, so a page is judged by the checks below alone.
                x->verdict = HeadVerdict{};
                if (head.transferEncoding) {
                    x->verdict.status = 411;
                    x->verdict.reason = "a body of announced length is expected";
                } else if (head.contentLength) {
                    const std::string& n = *head.contentLength;
                    // Twelve digits at most keep stoull from overflowing, and the digit test keeps
                    // out signs and spaces that stoull would accept.
                    const bool number = !n.empty() && n.size() <= 12 &&
                                        n.find_first_not_of("0123456789") == std::string::npos;
                    x->verdict.bodyBytes = number ? std::stoull(n) : 0;
                    if (!number) {
                        x->verdict.status = 400;
                        x->verdict.reason = "bad Content-Length";
                    } else if (x->verdict.bodyBytes > *limit) {
                        x->verdict.status = 413;
                        x->verdict.reason = "body too large";
                    }
                } else if (*limit > 0) {
                    // A page with a limit above 0 expects a body, so its length has to be
                    // announced; a page with limit 0 passes without one.
                    x->verdict.status = 411;
                    x->verdict.reason = "a body of announced length is expected";
                }
            }
            // Asked for every request, refused or not, and a 429 replaces any earlier refusal.
            if (!server.limiter_.Allow(Address(c))) {
                x->verdict.status = 429;
                x->verdict.reason = "too many requests";
            }
            // A refusal waits for a short announced body (or none, but for a POST, whose
            // body may follow unannounced); any other is answered at once, closing.
            const bool drain =
                !head.transferEncoding &&
                (head.contentLength ? x->verdict.bodyBytes <= kDrainBytes : head.method != "POST");
            // A refused request announcing 65536 bytes is read to its end; one announcing 65537 is
            // answered here and closed.
            if (x->verdict.status != 0 && !drain)
                return Send(c, x->verdict.status, x->verdict.reason, true);
            // Returning without a queued answer tells the library to go on and deliver the body.
            return MHD_YES;
        }
        if (*size > 0) {
            const size_t limit = x->page ? x->pageLimit : server.config_.maxBodyBytes;
            // A refused request's chunks are thrown away here, and an accepted body stays within
            // its limit whatever length was announced. The size is set to 0 either way, which
            // tells the library that the chunk was used up.
            if (x->verdict.status == 0 && x->body.size() + *size <= limit)
                x->body.append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        return static_cast<MHD_Result>(server.Answer(c, *x));
    }

    // Runs when a request ends, whether answered or broken off, and frees its Exchange. It then
    // restarts the connection's deadline, so the next request on a kept connection gets the full
    // time.
    static void Completed(void* cls, MHD_Connection* c, void** state, MHD_RequestTerminationCode) {
        auto& server = *static_cast<LeaderboardServer*>(cls);
        delete static_cast<LeaderboardServer::Exchange*>(*state);
        *state = nullptr;
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info)
            server.deadlines_.Answered(
                static_cast<ConnectionDeadlines::Connection*>(info->socket_context));
    }

    // The handle from Opened is kept as the socket's context, where Completed finds it again.
    // Closed has to run before the descriptor is released, or the watcher could shut down a socket
    // that has since reused its number.
    static void Notify(void* cls, MHD_Connection* c, void** socketContext,
                       MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<LeaderboardServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            *socketContext = server.deadlines_.Opened(info ? info->connect_fd : -1);
        } else {
            server.deadlines_.Closed(static_cast<ConnectionDeadlines::Connection*>(*socketContext));
            *socketContext = nullptr;
        }
    }
};

// A queue that is not enabled is stored as null, so later tests of verify_ cover both cases. The
// limiter and the deadlines read config_, not the moved-from parameter, which requires config_ to
// be declared before them.
LeaderboardServer::LeaderboardServer(ServerConfig config, ScoreStore& store, VerifyQueue* verify)
    : config_(std::move(config)),
      store_(store),
      verify_(verify && verify->Enabled() ? verify : nullptr),
      limiter_(config_.ratePerSecond, config_.rateBurst),
      deadlines_(std::chrono::seconds(config_.requestSeconds)) {}

// Needed when Bind succeeded but Listen did not run to its end. Stopping waits for the library's
// threads, so no callback is running when the members are destroyed.
LeaderboardServer::~LeaderboardServer() {
    if (daemon_) MHD_stop_daemon(daemon_);
}

// Returns the port in use, or -1 with the reason in `error`. TLS is used when both a certificate
// and a key file are configured.
int LeaderboardServer::Bind(std::string* error) {
    const bool https = !config_.certFile.empty() && !config_.keyFile.empty();
    if (https) {
        auto cert = ReadFile(config_.certFile);
        auto key = ReadFile(config_.keyFile);
        if (!cert || !key || !MHD_is_feature_supported(MHD_FEATURE_TLS)) {
            if (error) *error = "cannot use the certificate and key";
            return -1;
        }
        // Kept in members because the options below hand the library pointers into these strings.
        cert_ = std::move(*cert);
        key_ = std::move(*key);
    }
    RaiseDescriptorLimit(config_.maxConnections);
    const int fd = ListenOn(config_.host, config_.port, error);
    if (fd < 0) return -1;
    const int port = BoundPort(fd);

    unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_USE_ERROR_LOG;
    if (https) flags |= MHD_USE_TLS;
    const unsigned threads = static_cast<unsigned>(std::max(1, config_.threads));
    // Option lists that can be switched off by starting later in the array: tls + 2 and pool + 1
    // point at the end marker, which makes an empty list.
    MHD_OptionItem tls[] = {
        {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(cert_.c_str())},
        {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(key_.c_str())},
        {MHD_OPTION_END, 0, nullptr},
    };
    MHD_OptionItem pool[] = {
        {MHD_OPTION_THREAD_POOL_SIZE, threads, nullptr},
        {MHD_OPTION_END, 0, nullptr},
    };
    startingUp = true;
    // The port argument is 0 because the socket passed below is already bound. From a successful
    // return on, requests are served on the library's threads, even before Listen is called.
    daemon_ = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Callbacks::Access, this,  //
        MHD_OPTION_EXTERNAL_LOGGER, &LibraryLog, nullptr,      // first, to hear everything
        MHD_OPTION_LISTEN_SOCKET, fd,                          //
        MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(std::max(config_.maxConnections, config_.threads)),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(config_.maxConnectionsPerAddress),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(config_.idleSeconds),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, config_.connectionMemory, MHD_OPTION_NOTIFY_COMPLETED,
        &Callbacks::Completed, this,                             //
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::Notify, this,  //
        MHD_OPTION_STRICT_FOR_CLIENT, 1,                         //
        MHD_OPTION_ARRAY, https ? tls : tls + 2,                 //
        MHD_OPTION_ARRAY, threads > 1 ? pool : pool + 1,         //
        MHD_OPTION_END);
    startingUp = false;
    if (!daemon_) {
        // No daemon exists to take care of the socket, so it is closed here.
        close(fd);
        if (error) *error = https ? "cannot use the certificate and key" : "cannot start serving";
        return -1;
    }
    return port;
}

// Returns false at once unless Bind succeeded. A Stop that came earlier is not lost, because the
// flag is tested before waiting.
bool LeaderboardServer::Listen() {
    if (!daemon_) return false;
    std::unique_lock lock(stopMutex_);
    stopWake_.wait(lock, [this] { return stopRequested_; });
    // Shutting down can take a while; without the lock, a further Stop does not have to wait for
    // it.
    lock.unlock();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    return true;
}

// Just sets the flag and wakes Listen, which does the shutdown in its own thread; it returns
// before the server has stopped. It takes a mutex, so it does not belong in a signal handler.
void LeaderboardServer::Stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopRequested_ = true;
    }
    stopWake_.notify_all();
}

// Runs once the whole body is in. Refusals whose body was read and dropped are sent from here with
// the connection kept open.
int LeaderboardServer::Answer(MHD_Connection* c, Exchange& x) {
    const HeadVerdict& v = x.verdict;
    if (v.status != 0) return Send(c, v.status, v.reason, false);
    if (x.page) {
        PageRequest req;
        req.method = x.method;
        req.path = x.path;
        req.contentType = Header(c, MHD_HTTP_HEADER_CONTENT_TYPE).value_or("");
        req.body = std::move(x.body);
        MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, &CollectArgument, &req.query);
        return SendPage(c, AnswerPage(req, store_, verify_, config_.requireVerified));
    }
    std::string error;
    if (v.route != Route::Submit) {
        // The first argument picks the list, 0 for Classic and 1 for any other route that gets
        // here.
        const auto rows = store_.Top(v.route == Route::ClassicList ? 0 : 1, kListLength,
                                     config_.requireVerified, &error);
        // The cause goes to the log, while the client gets a general message and a 503.
        if (!rows) {
            std::cerr << "leaderboard-server: reading a list failed: " << error << "\n";
            return Send(c, 503, "storage unavailable", false);
        }
        // The same list with its verified marks and replays, for the game's newer builds.
        return Send(c, 200, FormatList(*rows), false, "",
                    v.route == Route::ClassicList ? kTopClassicPath : kTopExpressPath);
    }
    // Each step stops at its first failure: a form that cannot be read or a submission that breaks
    // a rule gives 400 with the reason, and nothing is stored.
    const auto fields = ParseForm(x.body, &error);
    if (!fields) return Send(c, 400, error, false);
    auto checked = CheckSubmission(*fields, config_.versions);
    // The check yields either a reason or a Submission, so past this line std::get<Submission>
    // cannot throw.
    if (auto* reason = std::get_if<std::string>(&checked)) return Send(c, 400, *reason, false);
    // A server that verifies hands out a one-time token for the replay, in a header the
    // game's older builds never read.
    const std::string token = verify_ ? NewToken() : "";
    // The time comes from the server's clock, not from the client. The token is stored with the
    // row, and the same one goes out in the replay path below.
    const auto id = store_.Insert(std::get<Submission>(checked), std::time(nullptr), token, &error);
    if (!id) {
        std::cerr << "leaderboard-server: storing a submission failed: " << error << "\n";
        return Send(c, 503, "storage unavailable", false);
    }
    // For row 42 this is kReplayPostPath followed by "?id=42&token=" and the token. Without
    // verification it stays empty, and Send leaves the header out.
    const std::string replayPath =
        verify_ ? std::string(kReplayPostPath) + "?id=" + std::to_string(*id) + "&token=" + token
                : "";
    return Send(c, 200, "ok", false, replayPath);
}

}  // namespace Leaderboard
