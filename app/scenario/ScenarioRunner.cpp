#include "app/scenario/ScenarioRunner.h"

#include "app/scenario/ScenarioMatch.h"
#include "game/map/JsonInput.h"

namespace Zorvat::App {
namespace {
constexpr size_t kMaxScriptBytes = 8u << 20;

// A line of output. Texts from outside (a server's reply in the log, a name in the store) may
// not be valid UTF-8; their broken bytes are shown as U+FFFD rather than ending the run.
std::string Dump(const Scenario::Json& j) {
    return j.dump(-1, ' ', false, Scenario::Json::error_handler_t::replace);
}

// One output line: the step number first, then what the step reports.
std::string Line(int step, const Scenario::Json& body) {
    Scenario::Json line = {{"step", step}};
    line.update(body);
    return Dump(line);
}
}  // namespace

std::optional<Scenario::Script> CheckScript(const std::string& text, const std::string& label,
                                            bool windowed, std::ostream& err) {
    std::string error;
    auto script = Scenario::ParseScript(text, &error);
    if (!script) {
        err << "scenario " << label << ": " << error << "\n";
        return std::nullopt;
    }
    if (!windowed)
        for (const Scenario::Step& step : script->steps)
            if (step.action == Scenario::Action::Screenshot) {
                err << "scenario " << label << ": step " << step.number
                    << ": screenshot needs the window (run without --headless)\n";
                return std::nullopt;
            }
    return script;
}

int RunChecked(const Scenario::Script& script, const std::string& label, std::ostream& out,
               std::ostream& err, const Scenario::MatchDriver& driver) {
    Scenario::ScenarioMatch match(script);
    match.driver = driver;
    int status = 0;
    int stepNumber = 0;
    try {
        // Flushed line by line, so a long script shows its progress as it runs.
        out << Line(0, match.SetUp()) << std::endl;
        for (const Scenario::Step& step : script.steps) {
            stepNumber = step.number;
            out << Line(step.number, match.Perform(step)) << std::endl;
        }
        out << Dump(match.Summary()) << std::endl;
    } catch (const std::exception& e) {
        const std::string where = stepNumber ? "step " + std::to_string(stepNumber) : "setup";
        err << "scenario " << label << ": " << where << ": " << e.what() << "\n";
        out << Line(stepNumber, Scenario::Json{{"error", e.what()}}) << "\n";
        status = 1;
    }
    out.flush();
    match.TearDown();
    return status;
}

int RunScenarioText(const std::string& text, const std::string& label, std::ostream& out,
                    std::ostream& err) {
    const auto script = CheckScript(text, label, false, err);
    if (!script) return 2;
    return RunChecked(*script, label, out, err, {});
}

std::optional<std::string> ReadScript(const std::string& path, std::ostream& err) {
    std::string why;
    auto text = ReadBoundedFile(path, kMaxScriptBytes, &why);
    if (!text) err << "scenario " << path << ": " << why << "\n";
    return text;
}

int RunScenario(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto text = ReadScript(path, err);
    if (!text) return 2;
    return RunScenarioText(*text, path, out, err);
}

}  // namespace Zorvat::App
