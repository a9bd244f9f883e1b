// Scenario scripts come from outside the program (shared scripts, bug reports): every bad one
// is refused before anything runs, with the step, the field and the rule, and exit status 2;
// none crashes, hangs or has a value quietly turned into another.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunBinary.h"
#include "app/scenario/ScenarioRunner.h"

using nlohmann::json;

namespace {

// Feeds broken scripts to the scenario runner and checks that each refusal carries the expected
// status and message. Script and Nested build the text, RunScript passes it to RunScenarioText in
// process and returns what was printed as a Refusal. The last test writes scripts through TempDir
// and starts the real program with RunZorvat, whose time limit turns a hang into a failed status.
// Its output there is stdout and stderr joined, so messages are searched in one string.
struct Refusal {
    int status = -1;
    std::string out, err;
};

// The name "bad.json" is only a label, no such file is read; the runner puts it in front of its
// messages and the tests look for it there.
Refusal RunScript(const std::string& text) {
    std::ostringstream out, err;
    Refusal r;
    r.status = Zorvat::App::RunScenarioText(text, "bad.json", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Numbers keep the type they have in `json`, so 4294967297ull is written out with all its digits.
// Text that dump() cannot produce, such as ill-formed UTF-8 or 1e400, has to be written by hand in
// the cases.
std::string Script(const json& steps, const json& setup = json::object()) {
    json s = {{"setup", setup}, {"steps", steps}};
    return s.dump();
}

// Three objects enclose the arrays, and the text before the first bracket is 30 characters long.
// With a limit of 32 levels, 29 arrays still fit, and the 30th, at column 60, is the one refused.
std::string Nested(size_t depth) {
    return R"({"setup": {"storeKeys": {"a": )" + std::string(depth, '[') + std::string(depth, ']') +
           "}}, \"steps\": []}";
}

class TempDir {
  public:
    // mkdtemp replaces the X characters inside `tmpl` itself, so the array must be writable and
    // holds the real path afterwards.
    TempDir() {
        char tmpl[] = "/tmp/zorvat-badscript-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the path is handed to another process.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string p = path_ + "/" + name;
        std::ofstream(p) << text;
        return p;
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

TEST(ScenarioBadInput, BadScriptsAreRefusedWithTheirRule) {
    // A valid step, so that in the setup cases the setup is the only thing wrong.
    const json snap = {{"do", "snapshot"}};
    // Several values would look valid after a narrowing conversion: 4294967297 is 2^32 + 1 and
    // becomes 1 in 32 bits, 4294967296 becomes tile 0. The frame limit 5184000 is 86400 seconds at
    // 60 frames each, the same span as the limit on seconds.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"time scale that never moves time",
         Script(json::array(
             {{{"do", "timeScale"}, {"value", 1e-40}}, {{"do", "advance"}, {"seconds", 1}}})),
         "step 1: field \"value\" must be 0 or from 0.01 to 100"},
        {"seconds without an end", Script(json::array({{{"do", "advance"}, {"seconds", 1e308}}})),
         "step 1: field \"seconds\" must be a number from 0 to 86400"},
        {"a hundred million frames",
         Script(json::array({{{"do", "advance"}, {"frames", 100000000}}})),
         "step 1: field \"frames\" must be between 1 and 5184000"},
        {"frames that wrap to 1",
         Script(json::array({{{"do", "advance"}, {"frames", 4294967297ull}}})),
         "step 1: field \"frames\" must be between 1 and 5184000"},
        {"store key of 2^63",
         Script(json::array({snap}), {{"storeKeys", {{"k", 9223372036854775808ull}}}}),
         "setup: store key \"k\" must hold a whole number from -2147483648 to 2147483647"},
        {"store key that wraps to 1",
         Script(json::array({snap}), {{"storeKeys", {{"k", 4294967297ll}}}}),
         "setup: store key \"k\" must hold a whole number from"},
        {"store key that is inf as a float",
         Script(json::array({snap}), {{"storeKeys", {{"f", 1e39}}}}),
         "setup: store key \"f\" must hold a number a float can hold"},
        {"gold that wraps", Script(json::array({{{"do", "cheat"}, {"gold", 4294967297ull}}})),
         "step 1: field \"gold\" must be between 0 and 100000000"},
        {"tile that wraps",
         Script(json::array({{{"do", "tap"}, {"platform", 0}, {"tile", 4294967296ull}}})),
         "step 1: field \"tile\" must be between 0 and 19"},
        {"action that is a number", Script(json::array({{{"do", 5}}})),
         "step 1: missing the action field"},
        {"nested 5000 deep in setup", Nested(5000),
         "not valid JSON: line 1, column 60: nested more than 32 levels deep"},
        {"nested 100000 deep", Nested(100000), "nested more than 32 levels deep"},
        {"cut short", Script(json::array({snap})).substr(0, 30),
         "not valid JSON: line 1, column 31: syntax"},
        {"number past a double", R"({"steps": [{"do": "advance", "seconds": 1e400}]})",
         "not valid JSON: line 1, column 41: number overflow parsing '1e400'"},
        {"not UTF-8", "{\"steps\": [{\"do\": \"\xc3\x28\"}]}", "ill-formed UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Refusal r = RunScript(c.text);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");  // nothing ran
        // rfind with position 0 matches only at the start, so the message must begin with the
        // script's name.
        EXPECT_EQ(r.err.rfind("scenario bad.json: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A megabyte of bad input is quoted in about 80 characters.
TEST(ScenarioBadInput, HugeBadValuesAreCutInMessages) {
    // One step has a huge value and the other a huge field name, since both are quoted in
    // messages.
    for (const json& step : {json{{"do", std::string(1 << 20, 'j')}},
                             json{{"do", "snapshot"}, {std::string(1 << 20, 'k'), 1}}}) {
        const Refusal r = RunScript(Script(json::array({step})));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("...\""), std::string::npos) << r.err.substr(0, 200);
        // The bound covers the whole message, script name and rule included, not just the quoted
        // part.
        EXPECT_LT(r.err.size(), 200u);
    }
}

// What crashed or hung the real program before: each ends at once with status 2, and a pause
// in the middle of a long advance ends the advance instead of stepping forever.
TEST(ScenarioBadInput, TheBinaryNeitherCrashesNorHangs) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Opening a pipe that has no writer blocks the reader, and /dev/zero never ends, so the
    // program has to look at the kind of file before it reads.
    const std::string fifo = dir.path() + "/pipe.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* mentions;
    } cases[] = {
        {dir.Write("deep.json", Nested(100000)), "nested more than 32 levels deep"},
        {dir.Write("slow.json", Script(json::array({{{"do", "timeScale"}, {"value", 1e-40}},
                                                    {{"do", "advance"}, {"seconds", 1}}}))),
         "must be 0 or from 0.01"},
        {fifo, "pipe.json: not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A hang would end with status 124 from `timeout`, which the check for 2 tells apart from
        // a refusal.
        const BinaryRun r = RunZorvat("--headless --scenario " + c.file, 30);
        EXPECT_EQ(r.status, 2) << r.out.substr(0, 300);
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out.substr(0, 300);
    }
    // 80000 seconds is under the limit of 86400, so the script is accepted and really runs. At 60
    // frames a second it would be 4.8 million frames if the pause did not end the advance.
    const BinaryRun paused = RunZorvat(
        "--headless --scenario " +
            dir.Write(
                "paused.json",
                Script(json::array({{{"do", "pause"}}, {{"do", "advance"}, {"seconds", 80000}}}))),
        60);
    EXPECT_EQ(paused.status, 0) << paused.out.substr(0, 300);
    EXPECT_NE(paused.out.find("\"advanced\":0.0"), std::string::npos) << paused.out;
}
