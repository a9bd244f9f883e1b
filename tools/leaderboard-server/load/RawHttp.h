// A bare HTTP/1.1 client on one socket, for the hostile-input tests and the siege benchmark: it
// speaks from any loopback address (127.x.y.z, so one machine plays many clients), sends bytes
// exactly as given (chunked, pipelined, dripped, cut short) and reads the answers one by one.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace RawHttp {

struct Answer {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
};

// A loopback source address for client number i (127.0.base.1 onwards, 250 a block).
inline std::string LoopbackAddress(int base, int i) {
    return "127.0." + std::to_string(base + i / 250) + "." + std::to_string(1 + i % 250);
}

class Connection {
  public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : fd_(o.fd_), buffer_(std::move(o.buffer_)) { o.fd_ = -1; }
    ~Connection() { Close(); }

    // Connects to 127.0.0.1:port from `from` ("" for the default address).
    bool Open(int port, const std::string& from = "") {
        Close();
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return false;
        int yes = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        if (!from.empty()) {
            if (inet_pton(AF_INET, from.c_str(), &a.sin_addr) != 1 ||
                bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
                return Fail();
        }
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fail();
        return true;
    }
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // Sends all of `bytes`; false when the connection failed (the server closed it).
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return fd_ >= 0;
    }

    // The next answer within `timeoutMs`; nothing when the connection closed, failed or the
    // time ran out first. Bodies are read by their Content-Length (none for HEAD).
    std::optional<Answer> Read(int timeoutMs, bool head = false) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill(end)) return std::nullopt;
        Answer a;
        a.head = buffer_.substr(0, headEnd);
        buffer_.erase(0, headEnd + 4);
        if (a.head.size() > 12) a.status = std::atoi(a.head.c_str() + 9);
        size_t length = 0;
        if (!head) {
            const std::string lower = Lower(a.head);
            const size_t at = lower.find("\r\ncontent-length:");
            if (at != std::string::npos)
                length = std::strtoul(a.head.c_str() + at + 17, nullptr, 10);
        }
        while (buffer_.size() < length)
            if (!Fill(end)) return std::nullopt;
        a.body = buffer_.substr(0, length);
        buffer_.erase(0, length);
        return a;
    }

    // True when the server closes the connection (end of stream or reset) within `timeoutMs`;
    // what it sent before is dropped.
    bool ClosedByPeer(int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (fd_ >= 0) {
            if (!Fill(end)) return fd_ < 0;
            buffer_.clear();
        }
        return true;
    }

    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        buffer_.clear();
    }

  private:
    using Clock = std::chrono::steady_clock;
    bool Fail() {
        Close();
        return false;
    }
    static std::string Lower(std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }
    // Reads what has come; false on time out (connection kept) or close (connection closed).
    bool Fill(Clock::time_point end) {
        if (fd_ < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
        if (ready < 0 && errno == EINTR) return true;
        if (ready <= 0) return false;
        char chunk[16384];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        if (n <= 0) {
            Close();
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    std::string buffer_;
};

// Requests as the game and its server speak them.
inline std::string Get(const std::string& path, const std::string& headers = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: leaderboard\r\n" + headers + "\r\n";
}
inline std::string PostForm(const std::string& path, const std::string& body,
                            const std::string& headers = "") {
    return "POST " + path +
           " HTTP/1.1\r\nHost: leaderboard\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
}

}  // namespace RawHttp
