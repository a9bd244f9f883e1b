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
    size_t run = 0;
    std::string output;
};

Child Spawn(const std::string& zorvat, const Run& r, size_t index) {
    int pipeFd[2];
    Child c;
    c.run = index;
    if (pipe(pipeFd) != 0) return c;
    const std::string seed = std::to_string(r.seed);
    std::vector<std::string> args = {zorvat,         "--headless", "--bot",  r.bot,
                                     "--map",        r.map,        "--mode", r.mode,
                                     "--difficulty", r.difficulty, "--seed", seed};
    c.pid = fork();
    if (c.pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    c.fd = pipeFd[0];
    return c;
}
}  // namespace

bool ReadOutput(const std::string& text, Run& run) {
    std::istringstream in(text);
    std::string line;
    bool result = false;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("result")) {
            run.won = j.value("result", "") == "won";
            run.waves = j.value("waves", 0);
            run.score = j.value("score", 0);
            run.leaks = j.value("leaks", 0);
            run.gameSeconds = j.value("gameSeconds", 0.0);
            run.wallSeconds = j.value("wallSeconds", 0.0);
            result = true;
        } else if (j.contains("wave")) {
            run.livesByWave.push_back(j.value("lives", 0));
        }
    }
    return result;
}

void RunAll(const std::string& zorvat, std::vector<Run>& runs, int jobs) {
    std::vector<Child> live;
    size_t next = 0, done = 0;
    while (done < runs.size()) {
        while (static_cast<int>(live.size()) < jobs && next < runs.size()) {
            Child c = Spawn(zorvat, runs[next], next);
            if (c.pid <= 0) {
                runs[next].error = "cannot start " + zorvat;
                ++done;
            } else {
                live.push_back(std::move(c));
            }
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Child& c : live) fds.push_back({c.fd, POLLIN, 0});
        if (fds.empty()) continue;
        if (poll(fds.data(), fds.size(), 1000) < 0) continue;
        for (size_t i = live.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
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
