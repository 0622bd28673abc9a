#pragma once

// Runs programs as child processes and reports each one's wall time, CPU time
// and peak memory.
//
// The children are started by a launcher process forked at the very start of
// the benchmark, while it is still small. The kernel carries a process's
// high-water mark over an exec, so a child started from the benchmark itself
// once it has built its inputs would report at least the benchmark's own
// size as its peak: a small peer (mutool) would seem as big as we are. The
// launcher's own size is the floor of every figure instead; `floor_mib` says
// what it is.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    int status = 0;
    double seconds = 0;  // wall, from start to end
    double cpu = 0;      // user + system
    double peak_mib = 0;
};

class ChildLauncher {
public:
    // Forks the launcher; call first thing in main, before any thread starts.
    bool start() {
        int to[2], from[2];
        if (pipe(to) != 0 || pipe(from) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(to[1]);
            close(from[0]);
            serve(to[0], from[1]);
            _exit(0);
        }
        close(to[0]);
        close(from[1]);
        requests_ = to[1];
        replies_ = from[0];
        return read_all(replies_, &floor_mib_, sizeof floor_mib_);
    }

    ~ChildLauncher() {
        if (pid_ <= 0) return;
        close(requests_);
        close(replies_);
        waitpid(pid_, nullptr, 0);
    }

    double floor_mib() const { return floor_mib_; }

    // Runs `argv` (argv[0] looked up in PATH) with its standard output in
    // `out` ("" for none); nothing when it could not be started.
    std::optional<ChildRun> run(const std::vector<std::string>& argv, const std::string& out) {
        if (pid_ <= 0) return std::nullopt;
        std::string request;
        put(request, out);
        for (const auto& a : argv) put(request, a);
        const uint32_t size = uint32_t(request.size());
        if (!write_all(requests_, &size, sizeof size) || !write_all(requests_, request.data(), size))
            return std::nullopt;
        ChildRun r;
        bool started = false;
        if (!read_all(replies_, &started, sizeof started) || !read_all(replies_, &r, sizeof r) || !started)
            return std::nullopt;
        return r;
    }

private:
    static void put(std::string& to, const std::string& s) {
        const uint32_t n = uint32_t(s.size());
        to.append(reinterpret_cast<const char*>(&n), sizeof n).append(s);
    }

    static bool read_all(int fd, void* data, size_t size) {
        auto* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = read(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    static bool write_all(int fd, const void* data, size_t size) {
        const auto* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = write(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    static double own_rss_mib() {
        FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return 0;
        char line[256];
        long kib = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atol(line + 6);
        std::fclose(f);
        return kib / 1024.0;
    }

    static double now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + t.tv_nsec / 1e9;
    }

    [[noreturn]] static void serve(int requests, int replies) {
        const double floor = own_rss_mib();
        write_all(replies, &floor, sizeof floor);
        for (;;) {
            uint32_t size = 0;
            if (!read_all(requests, &size, sizeof size)) _exit(0);
            std::string request(size, '\0');
            if (!read_all(requests, request.data(), size)) _exit(0);
            std::vector<std::string> fields;
            for (size_t at = 0; at + sizeof(uint32_t) <= request.size();) {
                uint32_t n = 0;
                std::memcpy(&n, request.data() + at, sizeof n);
                at += sizeof n;
                fields.push_back(request.substr(at, n));
                at += n;
            }
            std::vector<char*> argv;
            for (size_t i = 1; i < fields.size(); ++i) argv.push_back(fields[i].data());
            argv.push_back(nullptr);
            const double begun = now();
            const pid_t child = fork();
            if (child == 0) {
                const int out = open(fields[0].empty() ? "/dev/null" : fields[0].c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (out >= 0) dup2(out, 1);
                execvp(argv[0], argv.data());
                _exit(127);
            }
            ChildRun r;
            rusage usage{};
            bool started = child > 0 && wait4(child, &r.status, 0, &usage) == child;
            r.seconds = now() - begun;
            r.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            r.peak_mib = double(usage.ru_maxrss) / 1024.0;
            if (started && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 127) started = false;
            write_all(replies, &started, sizeof started);
            write_all(replies, &r, sizeof r);
        }
    }

    pid_t pid_ = -1;
    int requests_ = -1, replies_ = -1;
    double floor_mib_ = 0;
};

}  // namespace bench
