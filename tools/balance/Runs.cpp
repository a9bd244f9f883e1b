/*
 * Plays a batch of matches by starting the game's binary once per match and turning the JSON lines
 * it prints into Run records. RunAll keeps up to `jobs` children going, gathers their pipes
 * through one poll loop in a single thread, and hands each finished text to ReadOutput. The
 * economy and coverage readers share Spawn through Capture, which runs one child and blocks until
 * its output ends. A child that cannot start or prints no result leaves a message in its Run and
 * the batch goes on.
 */
#include "tools/balance/Runs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorvat::Balance {
namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
    // Index into the caller's runs, needed because children may finish in another order than they
    // started.
    size_t run = 0;
    std::string output;
};

// Starts the program args[0] with its stdout on a pipe (no shell between).
Child Spawn(std::vector<std::string> args, size_t index) {
    int pipeFd[2];
    Child c;
    c.run = index;
    // The defaults go back with pid -1; callers take pid <= 0 as "not started".
    if (pipe(pipeFd) != 0) return c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        // The pointers reach into args, which this function owns by value, and execv needs the
        // closing null. It does no PATH search, so args[0] has to be a path.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent; RunAll then sees empty output and reports exit status 127.
        _exit(127);
    }
    // The parent gives up its write end: while a copy of it stays open, read never reports the end
    // of the output.
    close(pipeFd[1]);
    c.fd = pipeFd[0];
    return c;
}
}  // namespace

// Rows are appended, so `run` has to arrive without any.
bool ReadOutput(const std::string& text, Run& run) {
    std::istringstream in(text);
    std::string line;
    bool result = false;
    run.output = text;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        // With exceptions off, a blank or cut line parses to a discarded value, which is not an
        // object and is passed over.
        if (!j.is_object()) continue;
        if (j.contains("result")) {
            run.won = j.value("result", "") == "won";
            run.waves = j.value("waves", 0);
            run.score = j.value("score", 0);
            run.leaks = j.value("leaks", 0);
            run.gameSeconds = j.value("gameSeconds", 0.0);
            run.wallSeconds = j.value("wallSeconds", 0.0);
            if (auto t = j.find("towerMix"); t != j.end() && t->is_object())
                for (const auto& [name, count] : t->items())
                    if (count.is_number_integer()) run.towers[name] = count.get<int>();
            if (auto w = j.find("endWave"); w != j.end() && w->is_object()) {
                run.endWave.wave = w->value("wave", 0);
                run.endWave.element = w->value("element", "");
                run.endWave.ability = w->value("ability", "");
                run.endWave.livesLost = w->value("livesLost", 0);
            }
            if (auto e = j.find("elements"); e != j.end() && e->is_array())
                for (const auto& level : *e)
                    if (level.is_number_integer()) run.elements.push_back(level.get<int>());
            result = true;
        } else if (j.contains("boss")) {
            BossRow b;
            b.element = j.value("boss", 0);
            b.level = j.value("level", 0);
            b.wave = j.value("summonedAt", 0);
            b.livesLost = j.value("livesLost", 0);
            b.killed = j.value("killed", false);
            run.bosses.push_back(b);
        } else if (j.contains("wave")) {
            WaveRow w;
            w.wave = j.value("wave", 0);
            w.lives = j.value("lives", 0);
            w.gold = j.value("gold", 0);
            // Gold has to be read first, as it stands in for a missing net worth.
            w.networth = j.value("networth", w.gold);
            w.livesLost = j.value("livesLost", 0);
            w.clearSeconds = j.value("clearSeconds", 0.0);
            w.leakSeconds = j.value("leakSeconds", 0.0);
            w.element = j.value("element", "");
            w.ability = j.value("ability", "");
            run.waveRows.push_back(w);
            run.livesByWave.push_back(w.lives);
        }
    }
    return result;
}

namespace {
// Reads to the end before waiting: a child blocked on a full pipe would never exit. The exit
// status is dropped, so a failed start looks like empty output.
std::string Capture(std::vector<std::string> args) {
    Child c = Spawn(std::move(args), 0);
    if (c.pid <= 0) return "";
    char buf[4096];
    for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;)
        c.output.append(buf, static_cast<size_t>(n));
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
    return c.output;
}
}  // namespace

std::vector<std::string> CoverageLines(const std::string& zorvat, const std::string& map) {
    std::vector<std::string> lines;
    std::istringstream in(Capture({zorvat, "--dump", "coverage", "--map", map}));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<int> EconomyCurve(const std::string& zorvat, const std::string& mode,
                              const std::string& difficulty) {
    // The game prints the waves; the start gold is the mode's (250 Classic, 600 Express).
    std::vector<int> curve;
    int gold = mode == "Express" ? 600 : 250;
    std::istringstream in(
        Capture({zorvat, "--dump", "waves", "--mode", mode, "--difficulty", difficulty}));
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        // The start gold itself is not in the curve: in Classic, bounties of 1 and 2 give 250 + 30
        // = 280, then 340.
        gold += 30 * j.value("bounty", 0);
        curve.push_back(gold);
    }
    return curve;
}

void RunAll(const std::string& zorvat, std::vector<Run>& runs, int jobs) {
    std::vector<Child> live;
    size_t next = 0, done = 0;
    while (done < runs.size()) {
        // Refills the free places; `jobs` has to be at least 1 or nothing would ever start. A
        // failed start counts as done at once, so the outer loop still ends.
        while (static_cast<int>(live.size()) < jobs && next < runs.size()) {
            const Run& r = runs[next];
            Child c = Spawn({zorvat, "--headless", "--bot", r.bot, "--map", r.map, "--mode", r.mode,
                             "--difficulty", r.difficulty, "--seed", std::to_string(r.seed)},
                            next);
            if (c.pid <= 0) {
                runs[next].error = "cannot start " + zorvat;
                ++done;
            } else {
                live.push_back(std::move(c));
            }
            ++next;
        }
        // Rebuilt each round in the order of `live`, so fds[i] and live[i] are the same child.
        std::vector<pollfd> fds;
        for (const Child& c : live) fds.push_back({c.fd, POLLIN, 0});
        if (fds.empty()) continue;
        if (poll(fds.data(), fds.size(), 1000) < 0) continue;
        // Goes backwards because erasing entry i shifts just the later ones, which this round has
        // already handled.
        for (size_t i = live.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            // One read per ready child and round, so no child holds up the others; what is left
            // makes the next poll return at once.
            const ssize_t n = read(live[i].fd, buf, sizeof buf);
            if (n > 0) {
                live[i].output.append(buf, static_cast<size_t>(n));
                continue;
            }
            // End of output: the match is over.
            close(live[i].fd);
            int status = 0;
            waitpid(live[i].pid, &status, 0);
            Run& r = runs[live[i].run];
            // The result line decides, not the exit status: a match that printed one counts as ok
            // however its process ended.
            r.ok = ReadOutput(live[i].output, r);
            if (!r.ok)
                r.error = "no result (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
            ++done;
            std::cerr << "\rbalance: " << done << "/" << runs.size() << " matches" << std::flush;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::cerr << "\n";
}

}  // namespace Zorvat::Balance
