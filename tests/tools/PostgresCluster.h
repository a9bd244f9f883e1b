// A throw-away PostgreSQL cluster for a test: pg_virtualenv (postgresql-common) creates it in
// a temporary directory on a free port, as root or not, and drops it when the test is done.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "TestServers.h"

struct PostgresCluster {
    TempDir dir;
    pid_t pid = -1;
    int input = -1;                          // closing it ends the cluster
    std::map<std::string, std::string> env;  // PGHOST, PGPORT, PGUSER, PGPASSWORD, ...
    std::string unavailable;                 // why there is no cluster

    PostgresCluster() {
        if (std::system("command -v pg_virtualenv >/dev/null 2>&1") != 0) {
            unavailable = "pg_virtualenv is not installed (Debian package postgresql-common)";
            return;
        }
        const std::string envFile = dir / "env", log = dir / "log";
        // Root may write into the temporary directory as postgres does.
        std::filesystem::permissions(dir.path, std::filesystem::perms::all);
        const std::string script = "env | grep '^PG' > " + envFile + ".tmp && mv " + envFile +
                                   ".tmp " + envFile + " && cat >/dev/null";
        int in[2];
        if (pipe(in) != 0) return;
        const std::string port = std::to_string(DeadPort());
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            close(in[0]);
            close(in[1]);
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            setenv("PGPORT", port.c_str(), 1);
            execlp("pg_virtualenv", "pg_virtualenv", "-t", "sh", "-c", script.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]);
        input = in[1];
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!std::filesystem::exists(envFile)) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > end) {
                pid = -1;
                std::ifstream l(log);
                std::stringstream text;
                text << l.rdbuf();
                unavailable = "pg_virtualenv could not start a cluster:\n" + text.str();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::ifstream e(envFile);
        for (std::string line; std::getline(e, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) env[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    ~PostgresCluster() {
        if (input >= 0) close(input);
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    bool Up() const { return unavailable.empty() && env.count("PGPORT"); }
    // The connection string without the password (the server takes that from PGPASSWORD).
    std::string Conninfo() const {
        return "host=" + env.at("PGHOST") + " port=" + env.at("PGPORT") +
               " user=" + env.at("PGUSER") + " dbname=" + env.at("PGDATABASE");
    }
    std::string PasswordEnv() const { return "PGPASSWORD=" + env.at("PGPASSWORD"); }
};
