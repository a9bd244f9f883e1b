/*
 * Checks a command's JSON arguments against the rules in its table row, and renders a whole table
 * as Markdown. CheckArgs hands each value given to Misfit, which returns an empty string for a fit
 * or wording for a person, and flags a range error separately so that CheckArgs can choose between
 * a rule's two refusals. No state is kept between calls: the result depends only on the row and
 * the arguments.
 */
#include "game/command/CommandSchema.h"

#include <cmath>
#include <set>
#include <sstream>

namespace Zorvat {
namespace {
using Json = nlohmann::json;

std::string Quoted(const std::string& s) {
    return "\"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 100.0 prints as
// 100, but 2147483647 prints as 2.14748e+09. The comparison itself uses the full value.
std::string Bound(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

bool IsPoint(const Json& p) {
    return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
}

// "" when `v` fits the argument, else what is wrong with it; `range` tells a value of the
// right type out of range.
std::string Misfit(const ArgRule& a, const Json& v, bool& range) {
    range = false;
    const std::string arg = "argument " + Quoted(a.name);
    switch (a.kind) {
        case ArgKind::Int:
        case ArgKind::Number: {
            const bool whole = a.kind == ArgKind::Int;
            // The test goes by JSON type, not by value: 3.0 is stored as a float, so an Int
            // argument refuses it.
            if (whole ? !v.is_number_integer() : !v.is_number() || v.is_boolean())
                return arg + (whole ? " is not a whole number" : " is not a number");
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < a.min || d > a.max) {
                range = true;
                return arg + " is " + v.dump() + ", outside " + Bound(a.min) + ".." + Bound(a.max);
            }
            return "";
        }
        case ArgKind::Points:
            if (!v.is_array()) return arg + " is not a list of [x, z]";
            for (const Json& p : v) {
                // The shape is tested first because get<double>() below throws on an element that
                // is not a number. An empty list passes; TowerAction refuses that case itself.
                if (!IsPoint(p)) return arg + " holds " + p.dump().substr(0, 40) + ", not [x, z]";
                for (const Json& c : p)
                    if (!std::isfinite(c.get<double>()) ||
                        std::abs(c.get<double>()) > kMaxPointCoordinate) {
                        range = true;
                        return arg + " holds " + p.dump().substr(0, 40) + ", outside " +
                               Bound(-kMaxPointCoordinate) + ".." + Bound(kMaxPointCoordinate);
                    }
            }
            return "";
        case ArgKind::Ids:
            if (!v.is_array()) return arg + " is not a list of ids";
            // Only the type is checked here; min and max play no part for ids.
            for (const Json& id : v)
                if (!id.is_number_integer())
                    return arg + " holds " + id.dump().substr(0, 40) + ", not an id";
            return "";
    }
    return "";
}

std::string WhenText(When w) {
    switch (w) {
        case When::Playing:
            return "playing";
        case When::Paused:
            return "paused";
        case When::Always:
            return "any time";
    }
    return "";
}
}  // namespace

// Reports the first problem found in three passes: each rule in row order, then groups with no
// member given, then keys the row does not know. A misspelled required argument is therefore
// reported as missing, not as unknown.
std::optional<ArgProblem> CheckArgs(const CommandRow& row, const Json& args) {
    if (!args.is_object()) return ArgProblem{"the arguments are not an object", "bad arguments"};
    std::set<int> groupsGiven, groupsNeeded;
    for (const ArgRule& a : row.args) {
        if (a.group > 0) groupsNeeded.insert(a.group);
        auto it = args.find(a.name);
        if (it == args.end()) {
            if (a.group == 0)
                return ArgProblem{"argument " + Quoted(a.name) + " is missing", a.refusal};
            continue;
        }
        if (a.group > 0) groupsGiven.insert(a.group);
        bool range = false;
        // A range error falls back to the plain refusal when the rule has no rangeRefusal: element
        // 7 gets the same answer as element "x".
        if (std::string why = Misfit(a, *it, range); !why.empty())
            return ArgProblem{why, range && !a.rangeRefusal.empty() ? a.rangeRefusal : a.refusal};
    }
    for (int g : groupsNeeded) {
        if (groupsGiven.count(g)) continue;
        std::string names, refusal;
        for (const ArgRule& a : row.args)
            if (a.group == g) {
                names += (names.empty() ? "" : " or ") + Quoted(a.name);
                // The group answers with the refusal of its first member in row order.
                if (refusal.empty()) refusal = a.refusal;
            }
        return ArgProblem{"one of the arguments " + names + " is needed", refusal};
    }
    for (const auto& [key, value] : args.items()) {
        bool known = false;
        for (const ArgRule& a : row.args) known = known || a.name == key;
        if (!known)
            return ArgProblem{"argument " + Quoted(key) + " is not one that " + row.name + " takes",
                              "bad arguments"};
    }
    return std::nullopt;
}

std::string DocTable(const std::vector<CommandRow>& table) {
    std::string out = "| command | when | args | what it does |\n|---|---|---|---|\n";
    for (const CommandRow& c : table) {
        std::string args;
        int lastGroup = -1;
        for (const ArgRule& a : c.args) {
            // Compares with the previous argument only, so alternatives must stand next to each
            // other in the row to be joined by "or"; otherwise a comma separates them.
            const bool alternative = a.group > 0 && a.group == lastGroup;
            if (!args.empty()) args += alternative ? " or " : ", ";
            args += "`" + a.name + "`" + (a.doc.empty() ? "" : " " + a.doc);
            lastGroup = a.group;
        }
        out += "| `" + c.name + "` | " + WhenText(c.when) + " | " + args + " | " + c.doc + " |\n";
    }
    return out;
}

}  // namespace Zorvat
