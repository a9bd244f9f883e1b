// Servers for network tests, all on 127.0.0.1 and ephemeral ports: the leaderboard server
// binary run as a child process, a socket that accepts and never answers, one that answers
// every request with the same text, a throw-away directory and a self-signed certificate.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "zorvat-net-XXXXXX").string();
        if (mkdtemp(t.data())) path = t;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Listens (so connections are accepted by the kernel) but never reads or answers.
struct HungServer {
    int fd = -1;
    int port = 0;
    HungServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~HungServer() { close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// Answers every request with one fixed 200 text: a leaderboard server that sends what it likes.
struct CannedServer {
    int fd = -1;
    int port = 0;
    std::string reply;
    std::atomic<bool> stopping{false};
    std::thread thread;

    explicit CannedServer(std::string body) : reply(std::move(body)) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        stopping = true;
        thread.join();
        close(fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The request lines ("GET /path HTTP/1.1") received so far, in order.
    std::vector<std::string> Requests() {
        std::lock_guard lock(requestsMutex_);
        return requests_;
    }

  private:
    std::mutex requestsMutex_;
    std::vector<std::string> requests_;
    void Serve() {
        while (!stopping) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int c = accept(fd, nullptr, nullptr);
            if (c < 0) continue;
            // The head and a body of the announced length, then the reply; one request each.
            std::string in;
            char buf[4096];
            pollfd q{c, POLLIN, 0};
            size_t head = std::string::npos, want = 0;
            while (poll(&q, 1, 2000) > 0) {
                const ssize_t got = recv(c, buf, sizeof buf, 0);
                if (got <= 0) break;
                in.append(buf, static_cast<size_t>(got));
                if (head == std::string::npos &&
                    (head = in.find("\r\n\r\n")) != std::string::npos) {
                    const size_t at = in.find("Content-Length: ");
                    want = head + 4 +
                           (at < head ? std::strtoul(in.c_str() + at + 16, nullptr, 10) : 0);
                }
                if (head != std::string::npos && in.size() >= want) break;
            }
            {
                std::lock_guard lock(requestsMutex_);
                requests_.push_back(in.substr(0, in.find("\r\n")));
            }
            const std::string out =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
            send(c, out.data(), out.size(), MSG_NOSIGNAL);
            close(c);
        }
    }
};

// A port nothing listens on (bound, then released).
inline int DeadPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

// The leaderboard-server binary, started with --port 0; the port is read from its first line.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;
    std::string firstLine;

    explicit ServerProcess(std::vector<std::string> args,
                           const std::vector<std::string>& env = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        args.insert(args.begin(), {LEADERBOARD_SERVER_BINARY, "--port", "0"});
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        // Up to 30 s for the first line (a database may be slow to come up).
        pollfd p{out[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 30000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') firstLine += c;
        close(out[0]);
        if (firstLine.rfind("listening on ", 0) == 0) port = std::atoi(firstLine.c_str() + 13);
    }
    ~ServerProcess() { Stop(); }
    bool Running() const { return port > 0 && pid > 0; }
    std::string Url(const char* scheme = "http", const char* host = "127.0.0.1") const {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port);
    }
    // SIGTERM, then the exit status (-1 when it did not exit normally).
    int Stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// A self-signed certificate for "localhost" (cert.pem, key.pem in dir); false without openssl.
inline bool MakeCertificate(const TempDir& dir) {
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout " +
        dir / "key.pem" + " -out " + dir / "cert.pem" + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}
