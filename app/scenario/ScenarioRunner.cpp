#include "app/scenario/ScenarioRunner.h"

#include "app/scenario/ScenarioMatch.h"
#include "game/content/JsonInput.h"

namespace Zorvat::App {
namespace {
constexpr size_t kMaxScriptBytes = 8u << 20;

// One output line: the step number first, then what the step reports.
std::string Line(int step, const Scenario::Json& body) {
    Scenario::Json line = {{"step", step}};
    line.update(body);
    return line.dump();
}
}  // namespace

int RunScenarioText(const std::string& text, const std::string& label, std::ostream& out,
                    std::ostream& err, bool windowed) {
    std::string error;
    const auto script = Scenario::ParseScript(text, &error);
    if (!script) {
        err << "scenario " << label << ": " << error << "\n";
        return 2;
    }
    if (const Scenario::Step* s = windowed ? nullptr : Scenario::FirstWindowStep(*script)) {
        err << "scenario " << label << ": step " << s->number
            << ": screenshot needs the window (run without --headless)\n";
        return 2;
    }
    Scenario::ScenarioMatch match(*script);
    int status = 0;
    int stepNumber = 0;
    try {
        // Flushed line by line, so a long script shows its progress as it runs.
        out << Line(0, match.SetUp()) << std::endl;
        for (const Scenario::Step& step : script->steps) {
            stepNumber = step.number;
            out << Line(step.number, match.Perform(step)) << std::endl;
        }
        out << match.Summary().dump() << std::endl;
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

int RunScenario(const std::string& path, std::ostream& out, std::ostream& err, bool windowed) {
    std::string why;
    const auto text = ReadBoundedFile(path, kMaxScriptBytes, &why);
    if (!text) {
        err << "scenario " << path << ": " << why << "\n";
        return 2;
    }
    return RunScenarioText(*text, path, out, err, windowed);
}

}  // namespace Zorvat::App
