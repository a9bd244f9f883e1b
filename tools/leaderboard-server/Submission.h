// One submitted result, and the checks every submission passes before it is stored.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace Leaderboard {

struct Submission {
    std::string name;
    int score = 0;
    int wave = 0;
    int duration = 0;
    int difficulty = 0;
    int map = 0;
    int mode = 0;
    std::string version;
};

// Fields of an application/x-www-form-urlencoded body. Nothing when the body is malformed
// (bad percent escape) or names a field twice; `error` then says why.
std::optional<std::map<std::string, std::string>> ParseForm(const std::string& body,
                                                            std::string* error);

// The cleaned-up submission, or the short reason it is refused.
std::variant<Submission, std::string> CheckSubmission(
    const std::map<std::string, std::string>& fields, const std::set<std::string>& versions);

// The name as stored: ":" and control characters (line breaks among them) removed, so it
// can never split the list format. Nothing when it is not valid UTF-8 or longer than
// kMaxNameLength characters after that.
constexpr size_t kMaxNameLength = 24;
std::optional<std::string> CleanName(const std::string& name);

}  // namespace Leaderboard
