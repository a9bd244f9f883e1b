#include "game/map/JsonInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zorvat {
namespace {

struct Position {
    size_t line = 1, column = 1;
};

// Line and column (1-based) of the byte at `offset`; columns count bytes.
Position PositionOf(const std::string& text, size_t offset) {
    Position p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string Where(const Position& p) {
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Bytes that are not printable ASCII are shown as \xHH, so a message never carries raw binary.
std::string Printable(const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The offset of the first bracket that opens level maxDepth + 1, or npos.
size_t TooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

bool LooksUtf16(const std::string& text) {
    if (text.size() >= 2) {
        const auto a = static_cast<unsigned char>(text[0]), b = static_cast<unsigned char>(text[1]);
        if ((a == 0xff && b == 0xfe) || (a == 0xfe && b == 0xff)) return true;
    }
    // ASCII text in UTF-16 has a zero byte beside every character.
    return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once; the type is checked on what was
    // opened, not on the name, so the file cannot be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot open the file: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("the file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(std::string("cannot read the file: ") + std::strerror(e));
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (text.size() > maxBytes) {
            ::close(fd);
            return fail("the file is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    return text;
}

std::optional<nlohmann::json> ParseJsonText(const std::string& text, int maxDepth,
                                            std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (LooksUtf16(text)) return fail("the text is UTF-16; it must be UTF-8");
    const size_t deep = TooDeepAt(text, maxDepth);
    if (deep != std::string::npos)
        return fail(Where(PositionOf(text, deep)) + ": nested more than " +
                    std::to_string(maxDepth) + " levels deep");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the 1-based offset of the last byte read.
        const Position at = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string detail = e.what();
        const size_t head = detail.find("parse error");
        const size_t colon = head == std::string::npos ? head : detail.find(": ", head);
        if (colon != std::string::npos) detail = detail.substr(colon + 2);
        return fail(Where(at) + ": " + CutForMessage(Printable(detail), 200));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is not a syntax error and carries no
        // position; the token it quotes shows where it is.
        std::string detail = e.what();
        const size_t tag = detail.find("] ");
        if (tag != std::string::npos) detail = detail.substr(tag + 2);
        const size_t q = detail.find('\'');
        const size_t q2 = q == std::string::npos ? q : detail.find('\'', q + 1);
        std::string where;
        if (q2 != std::string::npos) {
            const size_t at = text.find(detail.substr(q + 1, q2 - q - 1));
            if (at != std::string::npos) where = Where(PositionOf(text, at)) + ": ";
        }
        return fail(where + CutForMessage(Printable(detail), 200));
    }
}

std::string CutForMessage(const std::string& text, size_t maxChars) {
    if (text.size() <= maxChars) return text;
    // Never cut inside a UTF-8 sequence.
    size_t n = maxChars;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
    return text.substr(0, n) + "...";
}

}  // namespace Zorvat
