// The reverse-proxy deployment of docs/leaderboard-nginx.conf, run as written (only its
// addresses and certificate paths pointed at this test's): the game's client reaches the server
// over TLS through nginx, chunked bodies are taken within the limit and refused over it, ranges
// are not served, nginx limits each player's rate, and the server's own answers come through.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../tools/TestServers.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "tools/leaderboard-server/load/RawHttp.h"

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr const char* kForm =
    "Name=Ana&Score=500&Wave=12&Duration=300&Difficulty=1&Map=2&Mode=0&Version=1.9.8.1";

// Replaces the one occurrence of `from`; false when it is not there exactly once.
bool ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// nginx with the example site, on its own port, until destroyed.
struct Proxy {
    pid_t pid = -1;
    int port = 0;
    std::string error;

    Proxy(const TempDir& dir, int serverPort) {
        std::ifstream in(std::string(ZORVAT_SOURCE_DIR) + "/docs/leaderboard-nginx.conf");
        std::stringstream site;
        site << in.rdbuf();
        std::string conf = site.str();
        port = DeadPort();
        if (!ReplaceOnce(conf, "listen 443 ssl;",
                         "listen 127.0.0.1:" + std::to_string(port) + " ssl;") ||
            !ReplaceOnce(conf, "server 127.0.0.1:8080;",
                         "server 127.0.0.1:" + std::to_string(serverPort) + ";") ||
            !ReplaceOnce(conf, "/etc/ssl/zorvat/fullchain.pem", dir / "cert.pem") ||
            !ReplaceOnce(conf, "/etc/ssl/zorvat/privkey.pem", dir / "key.pem")) {
            error = "the example no longer has the lines this test points elsewhere";
            return;
        }
        std::ofstream(dir / "site.conf") << conf;
        std::ofstream(dir / "nginx.conf")
            << "pid " << dir / "nginx.pid"
            << ";\nerror_log " << dir / "error.log"
            << ";\nevents { worker_connections 256; }\nhttp {\n  access_log off;\n"
            << "  client_body_temp_path " << dir / "body"
            << ";\n  proxy_temp_path " << dir / "proxy"
            << ";\n  fastcgi_temp_path " << dir / "fastcgi"
            << ";\n  uwsgi_temp_path " << dir / "uwsgi"
            << ";\n  scgi_temp_path " << dir / "scgi"
            << ";\n  include " << dir / "site.conf"
            << ";\n}\n";
        pid = fork();
        if (pid == 0) {
            const std::string prefix = dir.path.string() + "/", conf = dir / "nginx.conf",
                              log = dir / "error.log";
            execl(kNginx, kNginx, "-p", prefix.c_str(), "-e", log.c_str(), "-c", conf.c_str(), "-g",
                  "daemon off; master_process off;", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Up to 10 s for it to listen.
        for (int i = 0; i < 200; ++i) {
            RawHttp::Connection c;
            if (c.Open(port)) return;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::ifstream log(dir / "error.log");
        std::stringstream s;
        s << log.rdbuf();
        error = "nginx did not start: " + s.str();
    }
    ~Proxy() {
        if (pid <= 0) return;
        kill(pid, SIGQUIT);
        waitpid(pid, nullptr, 0);
    }
    std::string Url(const std::string& path) const {
        return "https://localhost:" + std::to_string(port) + path;
    }
};

struct Reply {
    long status = 0;
    std::string body;
};

size_t Collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// One request with libcurl, trusting `ca`; `headers` as given (a chunked body, a range).
Reply Curl(const std::string& url, const std::string& ca, const char* body,
           const std::vector<std::string>& headers = {}) {
    Reply r;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return r;
}

TEST(LeaderboardProxy, TheExampleDeploymentServesTheGameAndStopsWhatTheServerRefuses) {
    ASSERT_EQ(access(kNginx, X_OK), 0) << "nginx is not installed (scripts/install-deps.sh)";
    TempDir dir;
    ASSERT_TRUE(MakeCertificate(dir));
    ServerProcess server(
        {"--db", dir / "lb.db", "--rate-limit", "0", "--max-connections-per-address", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    Proxy proxy(dir, server.port);
    ASSERT_TRUE(proxy.error.empty()) << proxy.error;
    const std::string ca = dir / "cert.pem";

    // The game's own client, as a player's run talks to a public server.
    engine::Engine::Reset();
    engine::HttpClient::settings.caFile = ca;
    auto post =
        engine::HttpClient::PostForm(proxy.Url("/mobile/data-post.php"), {{"Name", "Ana"},
                                                                          {"Score", "500"},
                                                                          {"Wave", "12"},
                                                                          {"Duration", "300"},
                                                                          {"Difficulty", "1"},
                                                                          {"Map", "2"},
                                                                          {"Mode", "0"},
                                                                          {"Version", "1.9.8.1"}});
    engine::HttpClient::WaitIdle(10);
    auto list = engine::HttpClient::Get(proxy.Url("/mobile/classic-get-new.php"));
    engine::HttpClient::WaitIdle(10);
    engine::HttpClient::settings = {};
    EXPECT_TRUE(post->Ok()) << post->error;
    EXPECT_EQ(list->body, "Ana:500:12:300:1:2\n");

    // A small chunked submission is taken (nginx sends it on with its length); a chunked one
    // over 2 KB is refused at the edge and stored nowhere.
    const std::string chunked = "Transfer-Encoding: chunked";
    EXPECT_EQ(
        Curl(proxy.Url("/mobile/data-post.php"), ca,
             "Name=Bo&Score=400&Wave=12&Duration=300&Difficulty=1&Map=2&Mode=0&Version=1.9.8.1",
             {chunked})
            .status,
        200);
    const std::string big = std::string(kForm) + "&Pad=" + std::string(4000, 'x');
    EXPECT_EQ(Curl(proxy.Url("/mobile/data-post.php"), ca, big.c_str(), {chunked}).status, 413);
    // Ranges are not served: the whole list.
    std::string ranges = "Range: bytes=0-";
    for (int i = 0; i < 500; ++i) ranges += ",0-";
    const Reply ranged = Curl(proxy.Url("/mobile/classic-get-new.php"), ca, nullptr, {ranges});
    EXPECT_EQ(ranged.status, 200);
    EXPECT_EQ(ranged.body, "Ana:500:12:300:1:2\nBo:400:12:300:1:2\n");
    // The server's own refusals come through.
    EXPECT_EQ(Curl(proxy.Url("/mobile/data-post.php"), ca, nullptr).status, 405);
    EXPECT_EQ(Curl(proxy.Url("/other"), ca, nullptr).status, 404);
    // Bursts of 30, then 10 a second: a player asking 60 times at once is turned away.
    int limited = 0;
    for (int i = 0; i < 60; ++i)
        limited += Curl(proxy.Url("/mobile/express-get-new.php"), ca, nullptr).status == 429;
    EXPECT_GT(limited, 10);
}

}  // namespace
