#pragma once

// Runs a piece of the benchmark in a forked child process, so that its peak
// memory is its own: wall time, the child's CPU time (which the machine's
// other load changes less), its peak resident size, and whether it
// succeeded.

#include <QElapsedTimer>
#include <QtGlobal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

struct Figures {
    bool ok = false;
    double seconds = 0;
    double cpu = 0;  // user + system
    long peak_kib = 0;
    qint64 bytes = 0;  // the output's size, where the caller fills it in
};

// `work` returns whether it succeeded.
template <typename Work>
Figures in_child(Work&& work) {
    Figures f;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) _exit(work() ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return f;
    f.seconds = timer.nsecsElapsed() / 1e9;
    f.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    f.peak_kib = usage.ru_maxrss;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

}  // namespace bench
