// The shape of a command table: each command's name, when it may be given, the arguments it
// takes and its handler. The command layer checks every command against its row before the
// handler runs; the replay reader checks a file's commands against the same rows at load; the
// documentation's table is made from them.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"

namespace Zorvat {

// Points lie on the map: far inside this on every axis (a map is a few hundred units across).
inline constexpr double kMaxPointCoordinate = 10000;

enum class ArgKind {
    Int,     // a whole number in [min, max]
    Number,  // a number in [min, max]
    Points,  // a list of [x, z] pairs of numbers
    Ids,     // a list of whole numbers
};

struct ArgRule {
    std::string name;
    ArgKind kind = ArgKind::Int;
    double min = 0, max = 0;  // Int and Number: both ends allowed
    // 0: the argument must be given; arguments that share a group number above 0 are
    // alternatives, of which at least one must be given.
    int group = 0;
    std::string refusal;       // the answer when it is missing or of the wrong type
    std::string rangeRefusal;  // the answer when it is out of range ("": the refusal)
    std::string doc;           // the documentation's words for it, after its name
};

// When a command may be given.
enum class When { Playing, Paused, Always };

struct CommandRow {
    std::string name;
    When when = When::Playing;
    std::vector<ArgRule> args;
    std::string doc;  // what it does, for the documentation
    nlohmann::json (*handler)(const engine::Command&) = nullptr;
};

// What is wrong with a command's arguments: `what` for a person reading a file, `refusal`
// as the command's answer says it.
struct ArgProblem {
    std::string what;
    std::string refusal;
};

// The first argument of `args` that does not fit `row`, or none.
std::optional<ArgProblem> CheckArgs(const CommandRow& row, const nlohmann::json& args);

// The Markdown table of the commands: command, when, arguments, what it does.
std::string DocTable(const std::vector<CommandRow>& table);

}  // namespace Zorvat
