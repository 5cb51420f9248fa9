#pragma once
// Runs a piece of work in a child process under a memory limit and reports how it ended, how
// long it took and the most memory it held, so that a test can hold hostile input to a time
// and memory bound without risking its own process.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct BoundedRun {
    bool exited = false;     // ended by itself, not by a signal
    bool killed = false;     // stopped at the time limit
    int code = -1;           // its exit code: what the work returned
    double seconds = 0.0;    // wall time
    int64_t peakBytes = 0;   // largest resident size
};

// `work` returns the exit code (0: every check it made held). Its address space may grow by
// `extraBytes` beyond what the test process holds when it starts the run; it is stopped after
// `killAfterSeconds`.
inline BoundedRun RunBounded(const std::function<int()>& work, int64_t extraBytes, double killAfterSeconds = 60)
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const int64_t now = static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
    std::fflush(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(now + extraBytes);
        const rlimit memory{limit, limit};
        setrlimit(RLIMIT_AS, &memory);
        const int code = work();
        std::fflush(nullptr);
        _exit(code);
    }
    BoundedRun run;
    int status = 0;
    rusage usage{};
    if (child < 0)
        return run;
    while (true) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
        if (done < 0)
            return run;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > killAfterSeconds) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            run.killed = true;
            break;
        }
        usleep(2000);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.peakBytes = static_cast<int64_t>(usage.ru_maxrss) * 1024;
    return run;
}
