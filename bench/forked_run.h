#pragma once

// Runs a piece of the benchmark in a forked child process, so that its peak
// memory is its own: wall time, the child's peak resident size, and whether
// it succeeded.

#include <QElapsedTimer>
#include <QtGlobal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

struct Figures {
    bool ok = false;
    double seconds = 0;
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
    f.peak_kib = usage.ru_maxrss;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

}  // namespace bench
