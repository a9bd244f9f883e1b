#include "tools/leaderboard-server/LeaderboardServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <ctime>
#include <iostream>

#include "tools/leaderboard-server/ListReply.h"
#include "tools/leaderboard-server/ReplayRoutes.h"
#include "tools/leaderboard-server/WebPage.h"

namespace Leaderboard {
namespace {
constexpr const char* kSubmitPath = "/mobile/data-post.php";
constexpr const char* kClassicPath = "/mobile/classic-get-new.php";
constexpr const char* kExpressPath = "/mobile/express-get-new.php";
constexpr const char* kText = "text/plain; charset=utf-8";

void Answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, kText);
}
}  // namespace

LeaderboardServer::LeaderboardServer(ServerConfig config, ScoreStore& store, VerifyQueue* verify)
    : config_(std::move(config)),
      store_(store),
      verify_(verify && verify->Enabled() ? verify : nullptr),
      limiter_(config_.ratePerSecond, config_.rateBurst) {
    if (!config_.certFile.empty() && !config_.keyFile.empty())
        http_ =
            std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
    else
        http_ = std::make_unique<httplib::Server>();
    const int threads = config_.threads < 1 ? 1 : config_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Replay uploads are larger than submissions; the submit path checks its own limit.
    http_->set_payload_max_length(verify_ ? std::max(config_.maxBodyBytes, kMaxReplayUpload)
                                          : config_.maxBodyBytes);
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(2);  // idle connections go soon, so stopping is quick
    http_->set_tcp_nodelay(true);      // small answers go out at once, not after a delayed ACK
    // The library listens with a backlog of 5: a burst of new clients would see refused
    // handshakes. Keep its socket to listen again with a deep queue once bound.
    http_->set_socket_options([this](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    Routes();
}

LeaderboardServer::~LeaderboardServer() = default;

void LeaderboardServer::Routes() {
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (limiter_.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        Answer(res, 429, "too many requests");
        return httplib::Server::HandlerResponse::Handled;
    });
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 404) Answer(res, 404, "not found");
        if (res.status == 413) Answer(res, 413, "body too large");
        if (res.status == 400) Answer(res, 400, "bad request");
    });

    http_->Post(kSubmitPath, [this](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > config_.maxBodyBytes) return Answer(res, 413, "body too large");
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
            return Answer(res, 415, "expected a form (application/x-www-form-urlencoded)");
        std::string error;
        const auto fields = ParseForm(req.body, &error);
        if (!fields) return Answer(res, 400, error);
        auto checked = CheckSubmission(*fields, config_.versions);
        if (auto* reason = std::get_if<std::string>(&checked)) return Answer(res, 400, *reason);
        // A server that verifies hands out a one-time token for the replay, in a header the
        // game's older builds never read.
        const std::string token = verify_ ? NewToken() : "";
        const auto id = store_.Insert(std::get<Submission>(checked), std::time(nullptr), token, &error);
        if (!id) {
            std::cerr << "leaderboard-server: storing a submission failed: " << error << "\n";
            return Answer(res, 503, "storage unavailable");
        }
        if (verify_)
            res.set_header(kReplayHeader, std::string(kReplayPostPath) + "?id=" +
                                              std::to_string(*id) + "&token=" + token);
        Answer(res, 200, "ok");
    });
    auto list = [this](int mode) {
        return [this, mode](const httplib::Request&, httplib::Response& res) {
            std::string error;
            const auto rows = store_.Top(mode, kListLength, config_.requireVerified, &error);
            if (!rows) {
                std::cerr << "leaderboard-server: reading a list failed: " << error << "\n";
                return Answer(res, 503, "storage unavailable");
            }
            Answer(res, 200, FormatList(*rows));
        };
    };
    http_->Get(kClassicPath, list(0));
    http_->Get(kExpressPath, list(1));
    auto wrongMethod = [](const httplib::Request&, httplib::Response& res) {
        Answer(res, 405, "method not allowed");
    };
    http_->Get(kSubmitPath, wrongMethod);
    http_->Post(kClassicPath, wrongMethod);
    http_->Post(kExpressPath, wrongMethod);
    if (verify_) AddReplayRoutes(*http_, store_, *verify_);
    AddWebRoutes(*http_, store_, config_.requireVerified);
}

int LeaderboardServer::Bind(std::string* error) {
    if (!http_->is_valid()) {
        if (error) *error = "cannot use the certificate and key";
        return -1;
    }
    int port = config_.port;
    if (port == 0)
        port = http_->bind_to_any_port(config_.host.c_str());
    else if (!http_->bind_to_port(config_.host.c_str(), port))
        port = -1;
    if (port > 0 && listenSocket_ >= 0) ::listen(listenSocket_, 1024);
    if (port <= 0) {
        if (error) *error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
        return -1;
    }
    return port;
}

bool LeaderboardServer::Listen() {
    return http_->listen_after_bind();
}

void LeaderboardServer::Stop() {
    http_->stop();
}

}  // namespace Leaderboard
