/*
 * Starts a program as a child process with a changed environment and collects everything it writes
 * to standard output through a pipe. It then waits for the child and reads the time and memory the
 * system charged to it.
 */
#include "process_start.h"

#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace startup_bench {

namespace {

std::vector<std::string> environmentWith(const std::vector<std::string> &overrides)
{
    std::vector<std::string> result;
    // An inherited variable is dropped when an override starts with its name and equals sign, and
    // the overrides go last. So PATH=... among the overrides replaces the inherited PATH instead
    // of appearing twice.
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string &o : overrides)
            replaced = replaced || o.compare(0, name.size(), name) == 0;
        if (!replaced)
            result.push_back(variable);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// The pointers point into the strings, which must stay alive and unchanged until the spawn. The
// trailing null is the end marker posix_spawn needs.
std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

double milliseconds(const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    return text;
}

}  // namespace

StartCost runProcess(const std::string &program, const std::vector<std::string> &arguments,
                     const std::vector<std::string> &overrides)
{
    StartCost cost;
    std::vector<std::string> args = arguments;
    std::vector<std::string> environment = environmentWith(overrides);
    std::vector<char *> argv = pointersTo(args);
    std::vector<char *> envp = pointersTo(environment);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return cost;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed so that read sees end-of-file once the child
    // exits. The output is read to the end before waiting, because a child that fills the pipe
    // would otherwise block and never exit.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return cost;
    }
    cost.output = readAll(pipeEnds[0]);
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto ended = std::chrono::steady_clock::now();
    cost.wallMs = std::chrono::duration<double, std::milli>(ended - started).count();
    cost.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    cost.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    // A start counts as succeeded only on a normal exit with status 0. A failed pipe or spawn
    // returns the default cost, with succeeded false.
    cost.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

}  // namespace startup_bench
