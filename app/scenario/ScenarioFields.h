// The field readers of the script checker: each one refuses what is not of its type or range
// with a message naming the field, by throwing ScriptError.
#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace Zorvat::Scenario {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);
// A number written without trailing zeros, for messages.
std::string Trimmed(double v);
// Quoted input, cut so that a huge bad value does not flood the message.
std::string Quote(const std::string& s);
// Whether a JSON whole number lies in [min, max], read into a wide type first, so 4294967297
// or 2^63 is refused rather than wrapped.
bool InRange(const nlohmann::json& v, long long min, long long max);
int WholeNumber(const nlohmann::json& v, const std::string& field, int min, int max);
// A number within [min, max], checked as a double and again as the float it becomes.
double Real(const nlohmann::json& v, const std::string& field, double min, double max);
bool Flag(const nlohmann::json& v, const std::string& field);
std::string Text(const nlohmann::json& v, const std::string& field);
// Only these keys (and "comment") in an object.
void OnlyKeys(const nlohmann::json& obj, const std::set<std::string>& allowed);
int Element(const nlohmann::json& v, const std::string& field);

// Index of the string `v` in `names`, else a failure listing them.
template <typename Names>
int OneOf(const nlohmann::json& v, const std::string& field, const Names& names) {
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (s == names[i]) return static_cast<int>(i);
        list += (i ? ", " : "") + std::string(names[i]);
    }
    Fail("field " + Quote(field) + " must be one of " + list);
}

}  // namespace Zorvat::Scenario
