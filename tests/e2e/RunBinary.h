// Runs the real game binary and captures what it prints.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct BinaryRun {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// A run that hangs is stopped after `limitSeconds` (status 124), so a hang fails the test
// instead of blocking the suite.
inline BinaryRun RunZorvat(const std::string& args, int limitSeconds = 120) {
    BinaryRun r;
    const std::string cmd = "timeout -k 5 " + std::to_string(limitSeconds) + " " +
                            std::string(ZORVAT_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs a shell command line; its stdout and stderr together, and its exit status in `status`.
inline std::string RunShell(const std::string& cmd, int* status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int raw = pclose(p);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}
