/*
 * Replays a match in a limited child process and compares how it ends with what was submitted.
 * RunLimited writes the replay to a fresh folder, forks, lets Child set the limits and start the
 * game, then collects exit state and output before removing the folder. ProbeGameBinary uses the
 * same path to ask a binary for its version and build, and VerifyReplay uses it to play a match.
 * The game's answer is the last line of its stdout, read as JSON.
 */
#include "tools/leaderboard-server/Verifier.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace Leaderboard {
namespace {
using Json = nlohmann::json;
namespace fs = std::filesystem;

// RunLimited writes the replay under this name and VerifyReplay passes it as a relative path,
// which works because Child changes into that folder first.
constexpr const char* kReplayName = "match.zr";
// The position in each table is the submitted number, except that difficulty starts at -1: "Easy"
// is -1 and "Insane" is 3. Spelling must match the replay header exactly.
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
constexpr const char* kMaps[] = {"grove", "lava", "ruins", "spiral", "ice"};
constexpr const char* kModes[] = {"Classic", "Express"};

// Reads at most limit bytes and shrinks the string to what was read. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& p, long long limit) {
    std::ifstream in(p, std::ios::binary);
    std::string s(static_cast<size_t>(limit), '\0');
    in.read(s.data(), limit);
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

std::string LastLine(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    // Trailing newlines are skipped first, so the search finds the break before the last text. For
    // "a\n{}\n", end is 4 and start is 1, which gives "{}".
    const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1));
}

// Without a newline, find gives npos and the limit applies. A JSON header cut off by the limit no
// longer parses, so callers treat it as no header.
std::string FirstLine(const std::string& text, size_t limit) {
    return text.substr(0, std::min(text.find('\n'), limit));
}

// In the child, after fork: limits, no network, the private folder, then our binary.
[[noreturn]] void Child(const std::vector<std::string>& argv, const fs::path& dir,
                        const VerifyLimits& limits) {
    // A process group of its own lets the parent kill the game together with processes it started.
    setpgid(0, 0);
    // A network namespace of its own holds only a loopback that is down. Unprivileged servers
    // need a user namespace to make one.
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(125);
    // At the soft limit the kernel sends SIGXCPU, and at the hard limit, one second later,
    // SIGKILL. VerifyReplay reads either signal as running out of CPU time.
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                     static_cast<rlim_t>(limits.cpuSeconds + 1)};
    const rlimit memory{static_cast<rlim_t>(limits.memoryBytes),
                        static_cast<rlim_t>(limits.memoryBytes)};
    // This limit holds for each file the child writes, not for their sum.
    const rlimit files{static_cast<rlim_t>(limits.outputBytes),
                       static_cast<rlim_t>(limits.outputBytes)};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    if (limits.memoryBytes > 0) setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_FSIZE, &files);
    setrlimit(RLIMIT_CORE, &noCore);
    // Must come before the opens below, whose relative names then land in the private folder. A
    // relative argv[0] would be looked up here too, which is why ProbeGameBinary makes the path
    // absolute.
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Comes after the dup2 calls, so descriptors 0 to 2 stay and the others inherited from the
    // server do not reach the game.
    closefrom(3);
    // A clean environment: the private folder is home, data folder and temporary folder.
    const std::string home = "HOME=" + dir.string(), tmp = "TMPDIR=" + dir.string(),
                      data = "XDG_DATA_HOME=" + dir.string();
    const char* env[] = {
        home.c_str(), tmp.c_str(), data.c_str(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
        "LC_ALL=C",   nullptr};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execve(args[0], args.data(), const_cast<char* const*>(env));
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent; RunLimited turns statuses 125 to 127 into a failure text.
    _exit(127);
}
}  // namespace

ChildRun RunLimited(const std::vector<std::string>& argv, const std::string& replay,
                    const VerifyLimits& limits) {
    ChildRun run;
    std::string pattern = (fs::temp_directory_path() / "zorvat-verify-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        run.failure = "cannot make a temporary folder";
        return run;
    }
    const fs::path dir = pattern;
    {
        // The inner scope closes the file before the fork, so the child does not find a replay
        // that is still partly buffered.
        std::ofstream f(dir / kReplayName, std::ios::binary);
        f << replay;
        if (!f) run.failure = "cannot write the replay to the temporary folder";
    }
    if (run.failure.empty()) {
        const pid_t pid = fork();
        if (pid == 0) Child(argv, dir, limits);
        if (pid < 0) {
            run.failure = "cannot start the verifier";
        } else {
            // Parent and child both set the group, so it exists whichever of them runs first. Once
            // the child has called execve this call fails, but by then the child has made the
            // group itself.
            setpgid(pid, pid);
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
            int status = 0;
            for (;;) {
                // WNOHANG returns 0 while the child runs, so this loop polls about every 5 ms
                // until exit or deadline.
                const pid_t done = waitpid(pid, &status, WNOHANG);
                if (done == pid) break;
                if (std::chrono::steady_clock::now() >= deadline) {
                    run.timedOut = true;
                    kill(-pid, SIGKILL);
                    kill(pid, SIGKILL);
                    // Reaps the killed child so that no zombie stays. The status then reports
                    // SIGKILL, so callers must test timedOut before signal.
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
            kill(-pid, SIGKILL);  // anything it left behind
            run.out = ReadAll(dir / "out", limits.outputBytes);
            run.err = ReadAll(dir / "err", 4096);
            if (run.status == 125) run.failure = "cannot cut the verifier off the network";
            if (run.status == 126 || run.status == 127) run.failure = "cannot run the verifier";
        }
    }
    // The error_code overload does not throw, so a failed clean-up leaves the result as it is.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return run;
}

std::optional<GameBinary> ProbeGameBinary(const std::string& path, const VerifyLimits& limits,
                                          std::string* error) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec || !fs::is_regular_file(absolute) || access(absolute.c_str(), X_OK) != 0) {
        if (error) *error = path + " is not an executable file";
        return std::nullopt;
    }
    // A build query gets at most 30 seconds of wall time; a shorter configured limit still holds.
    VerifyLimits quick = limits;
    quick.wallSeconds = std::min(limits.wallSeconds, 30);
    const ChildRun run = RunLimited({absolute.string(), "--build-info"}, "", quick);
    // With exceptions off, bad or empty output gives a discarded value, which is not an object and
    // is refused below.
    const Json info = Json::parse(LastLine(run.out), nullptr, false);
    if (!run.failure.empty() || run.status != 0 || !info.is_object() || !info.contains("version") ||
        !info["version"].is_string() || !info.contains("build") || !info["build"].is_string()) {
        if (error)
            *error = path + " does not report its build (zorvat --build-info)" +
                     (run.failure.empty() ? "" : ": " + run.failure);
        return std::nullopt;
    }
    return GameBinary{absolute.string(), info["version"].get<std::string>(),
                      info["build"].get<std::string>()};
}

std::optional<ReplayBuild> ReplayBuildOf(const std::string& replay) {
    const Json h = Json::parse(FirstLine(replay, 4096), nullptr, false);
    // A missing key yields null, which never equals the format name, so absent and wrong formats
    // are refused alike.
    if (!h.is_object() || h.value("format", Json()) != "zorvat-replay") return std::nullopt;
    const Json version = h.value("game", Json()), build = h.value("build", Json());
    if (!version.is_string() || !build.is_string()) return std::nullopt;
    return ReplayBuild{version.get<std::string>(), build.get<std::string>()};
}

Verdict VerifyReplay(const GameBinary& game, const std::string& replay, const Submission& claimed,
                     const VerifyLimits& limits) {
    // The cheap header checks run first, so a replay of another set-up starts no child. The
    // version is not compared here: VerifyQueue::Check has matched it when choosing the game.
    auto refuse = [](std::string why) { return Verdict{false, std::move(why)}; };
    const Json h = Json::parse(FirstLine(replay, 4096), nullptr, false);
    if (!h.is_object()) return refuse("the replay has no header");
    // The set-up the header names must be the submitted one.
    auto named = [&](const char* key, const char* const* names, int first, int count, int value) {
        // Turns the submitted number into a table index: difficulty 1 with first = -1 gives i = 2,
        // "Hard".
        const int i = value - first;
        return i >= 0 && i < count && h.value(key, Json()) == names[i];
    };
    if (!named("map", kMaps, 0, 5, claimed.map)) return refuse("the replay plays another map");
    if (!named("mode", kModes, 0, 2, claimed.mode)) return refuse("the replay plays another mode");
    if (!named("difficulty", kDifficulties, -1, 5, claimed.difficulty))
        return refuse("the replay plays another difficulty");

    const ChildRun run = RunLimited(
        {game.path, "--headless", "--memory-store", "--replay", kReplayName}, replay, limits);
    if (!run.failure.empty()) return refuse("the verifier could not run: " + run.failure);
    // Tested before the signals, because a wall-time stop also ends in SIGKILL and would otherwise
    // be reported as CPU time.
    if (run.timedOut)
        return refuse("the replay did not end within " + std::to_string(limits.wallSeconds) +
                      " seconds");
    if (run.signal == SIGXCPU || run.signal == SIGKILL)
        return refuse("the replay did not end within " + std::to_string(limits.cpuSeconds) +
                      " CPU seconds");
    if (run.signal != 0)
        return refuse("the verifier stopped (signal " + std::to_string(run.signal) + ")");
    if (run.status != 0) {
        // On failure the reason is the last stderr line, without its 8-character program prefix
        // and cut to 297 characters plus "...".
        std::string why = LastLine(run.err);
        if (why.rfind("zorvat: ", 0) == 0) why = why.substr(8);
        if (why.size() > 300) why = why.substr(0, 297) + "...";
        return refuse(why.empty()
                          ? "the replay did not play (status " + std::to_string(run.status) + ")"
                          : why);
    }
    const Json last = Json::parse(LastLine(run.out), nullptr, false);
    if (!last.is_object() || !last.contains("entry") || !last["entry"].is_object())
        return refuse("the verifier gave no result");
    if (last.value("replay", "") != "matched") return refuse("the replay did not match");
    const std::string result = last.value("result", "");
    // A lost match counts as well as a won one; what matters is that the replay reaches an end.
    if (result != "won" && result != "lost") return refuse("the replay does not play to the end");
    const Json& e = last["entry"];
    const std::pair<const char*, int> fields[] = {
        {"score", claimed.score}, {"wave", claimed.wave}, {"duration", claimed.duration},
        {"map", claimed.map},     {"mode", claimed.mode}, {"difficulty", claimed.difficulty}};
    for (const auto& [key, value] : fields) {
        const Json got = e.value(key, Json());
        // Only JSON integers pass, so 12.0 does not match 12. A missing field reads as null and
        // gets its own wording.
        if (!got.is_number_integer() || got.get<long long>() != value)
            return refuse(std::string("the replay's ") + key + " is " +
                          (got.is_null() ? "missing" : got.dump()) + ", the submission says " +
                          std::to_string(value));
    }
    return {true, ""};
}

}  // namespace Leaderboard
