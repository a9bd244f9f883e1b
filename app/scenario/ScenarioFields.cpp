#include "app/scenario/ScenarioFields.h"

#include <cmath>

#include "game/map/JsonInput.h"
#include "game/types/BaseElement.h"

namespace Zorvat::Scenario {

[[noreturn]] void Fail(const std::string& what) {
    throw ScriptError(what);
}

std::string Trimmed(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Quoted input, cut so that a huge bad value does not flood the message.
std::string Quote(const std::string& s) {
    return "\"" + CutForMessage(s) + "\"";
}

// Read into a wide type first, so 4294967297 or 2^63 is refused rather than wrapped.
bool InRange(const nlohmann::json& v, long long min, long long max) {
    if (v.is_number_unsigned())
        return v.get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
               static_cast<long long>(v.get<unsigned long long>()) >= min;
    return v.get<long long>() >= min && v.get<long long>() <= max;
}

int WholeNumber(const nlohmann::json& v, const std::string& field, int min, int max) {
    if (!v.is_number_integer()) Fail("field " + Quote(field) + " must be a whole number");
    if (!InRange(v, min, max))
        Fail("field " + Quote(field) + " must be between " + std::to_string(min) + " and " +
             std::to_string(max));
    return static_cast<int>(v.get<long long>());
}

// A number within [min, max], checked as a double and again as the float it becomes.
double Real(const nlohmann::json& v, const std::string& field, double min, double max) {
    const double d = v.is_number() ? v.get<double>() : std::nan("");
    if (!(d >= min && d <= max) || !std::isfinite(static_cast<float>(d)))
        Fail("field " + Quote(field) + " must be a number from " + Trimmed(min) + " to " +
             Trimmed(max));
    return d;
}

bool Flag(const nlohmann::json& v, const std::string& field) {
    if (!v.is_boolean()) Fail("field " + Quote(field) + " must be true or false");
    return v.get<bool>();
}

std::string Text(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) Fail("field " + Quote(field) + " must be a string");
    return v.get<std::string>();
}

void OnlyKeys(const nlohmann::json& obj, const std::set<std::string>& allowed) {
    for (const auto& [key, value] : obj.items())
        if (key != "comment" && !allowed.count(key)) Fail("unknown field " + Quote(key));
}

int Element(const nlohmann::json& v, const std::string& field) {
    return OneOf(v, field, kBaseElementNames);
}

}  // namespace Zorvat::Scenario
