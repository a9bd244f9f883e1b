/*
 * Turns a form-encoded request body into a checked Submission or a short reason for refusing it.
 * ParseForm splits the body and decodes it with Unescape, giving a map of the kind CheckSubmission
 * reads. CheckSubmission then tests presence, number ranges, version and name in that order and
 * stops at the first failure. The functions share no state, and bad input comes back as an empty
 * optional or a reason string.
 */
#include "tools/leaderboard-server/Submission.h"

#include <cstdint>
#include <vector>

namespace Leaderboard {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass, so a decoded byte is not decoded again: "%2541" gives "%41", not "A". A "+"
// stands for a space, as form encoding has it.
std::optional<std::string> Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Two characters must follow the percent sign: "%41" has size 3 and passes at i = 0,
            // "%4" is refused.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Decodes UTF-8 into code points; nothing for any invalid sequence (overlong forms,
// surrogates, values past U+10FFFF, truncated sequences).
std::optional<std::vector<uint32_t>> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0, min = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte gives the number of bytes to follow, the top bits and the smallest
            // value this length may hold. For C3 A9, cp starts as 3 and ends as (3 << 6) | 0x29 =
            // 0xE9.
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Comparing with min catches overlong forms: C0 80 decodes to 0, which is below 0x80.
        // CleanName relies on this when it works out byte lengths from code points.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// A whole decimal number: optional "-", then 1 to 10 digits, nothing else.
std::optional<long long> WholeNumber(const std::string& s) {
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i = 1;
    // Ten digits at most keep v below 10^10, so the sum cannot overflow a long long. An empty
    // string or a lone "-" has no digits left and fails here.
    if (i == s.size() || s.size() - i > 10) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ParseForm(const std::string& body,
                                                            std::string* error) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop. An empty body therefore gives an
    // empty map.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        // Splitting comes before decoding, so an escaped "&" or "=" stays part of its key or
        // value. Only the first "=" divides: "a=b=c" gives the value "b=c".
        const std::string pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        auto key = Unescape(pair.substr(0, eq));
        auto value = Unescape(eq == std::string::npos ? "" : pair.substr(eq + 1));
        if (!key || !value) {
            if (error) *error = "malformed form body";
            return std::nullopt;
        }
        // Keys are compared after decoding, so "a=1&%61=2" counts as a repeat.
        if (!fields.emplace(*key, *value).second) {
            if (error) *error = "field " + *key + " given twice";
            return std::nullopt;
        }
    }
    return fields;
}

std::optional<std::string> CleanName(const std::string& name) {
    const auto points = DecodeUtf8(name);
    if (!points) return std::nullopt;
    std::string out;
    size_t length = 0;
    // i walks the bytes of name while p walks its code points; dropped ones must advance i too.
    for (size_t i = 0, p = 0; p < points->size(); ++p) {
        const uint32_t cp = (*points)[p];
        // Byte length of this code point, to copy it as it came.
        const size_t n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        const bool drop =
            cp == ':' || cp < 0x20 || cp == 0x7F || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
        if (!drop) {
            out.append(name, i, n);
            ++length;
        }
        i += n;
    }
    // The limit counts code points left after removal, not bytes, so a stored name can take up to
    // four times as many bytes.
    if (length > kMaxNameLength) return std::nullopt;
    return out;
}

std::variant<Submission, std::string> CheckSubmission(
    const std::map<std::string, std::string>& fields, const std::set<std::string>& versions) {
    auto get = [&](const char* key) -> const std::string* {
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    };
    // Once this loop passes, get() cannot return null for these keys, so the dereferences below
    // need no test.
    for (const char* key :
         {"Name", "Score", "Wave", "Duration", "Difficulty", "Map", "Mode", "Version"})
        if (!get(key)) return std::string("missing field ") + key;

    Submission s;
    struct Range {
        const char* key;
        long long min, max;
        int* out;
    };
    // Each maximum fits an int, which makes the cast below lossless. Difficulty starts at -1, so
    // tables of its names are indexed with difficulty + 1.
    const Range ranges[] = {
        {"Score", 0, 1000000000, &s.score},
        {"Wave", 1, 10000, &s.wave},
        {"Duration", 0, 10000000, &s.duration},
        {"Difficulty", -1, 3, &s.difficulty},
        {"Map", 0, 4, &s.map},
        {"Mode", 0, 1, &s.mode},
    };
    for (const Range& r : ranges) {
        const auto v = WholeNumber(*get(r.key));
        if (!v || *v < r.min || *v > r.max)
            return std::string(r.key) + " must be a whole number from " + std::to_string(r.min) +
                   " to " + std::to_string(r.max);
        *r.out = static_cast<int>(*v);
    }
    s.version = *get("Version");
    if (!versions.count(s.version)) return std::string("unknown Version");
    const auto name = CleanName(*get("Name"));
    if (!name)
        return "Name must be valid UTF-8 of at most " + std::to_string(kMaxNameLength) +
               " characters";
    // A name that was empty, or held nothing but dropped characters such as ":::", gets this
    // placeholder.
    s.name = name->empty() ? "(None)" : *name;
    return s;
}

}  // namespace Leaderboard
