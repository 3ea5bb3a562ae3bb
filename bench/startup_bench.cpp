// SPDX-License-Identifier: MIT
// Start-up time and memory of Ohmara against an empty Qt window.
//
// Starts each program as a fresh process, in turn, many times; measures the
// time from starting the process to its first painted frame and its peak
// resident memory; prints the medians and Ohmara's ratios to the bare window.
// A third program, the bare window with one label, shows what any window
// that draws text pays before its first frame: Qt loads its font database.
//
// Usage: startup_bench [--runs N] [--baseline EXE]
// --baseline adds another build's startup_ohmara (from an older commit, say)
// to the same run and prints Ohmara's ratios against it as well.
// Uses the display in DISPLAY; without one, Qt's offscreen platform.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double ms;
    long peakKb;
};

Sample runOnce(const char* exe) {
    int out[2];
    if (pipe(out) != 0) std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(exe), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", exe);
        std::exit(2);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const auto painted = std::chrono::steady_clock::now();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (line != "frame" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not report a frame\n", exe);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int runs = 30;
    const char* baseline = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--baseline") == 0) baseline = argv[i + 1];
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::puts("No DISPLAY: measuring on Qt's offscreen platform.");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    struct Program {
        const char* name;
        const char* exe;
        std::vector<double> ms;
        std::vector<long> kb;
    };
    std::vector<Program> programs{{"Ohmara", OHMARA_STARTUP_EXE, {}, {}},
                                  {"bare window", BARE_STARTUP_EXE, {}, {}},
                                  {"bare + label", LABEL_STARTUP_EXE, {}, {}}};
    if (baseline) programs.push_back({"baseline", baseline, {}, {}});
    for (Program& p : programs) runOnce(p.exe); // warm the file cache
    for (int i = 0; i < runs; ++i) {
        // Rotate the order, so that no program always follows the same one.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(k + static_cast<std::size_t>(i)) % programs.size()];
            const Sample s = runOnce(p.exe);
            p.ms.push_back(s.ms);
            p.kb.push_back(s.peakKb);
        }
    }

    const double bareMs = median(programs[1].ms);
    const double bareKb = static_cast<double>(median(programs[1].kb));
    std::printf("%d runs each, medians; ratios against the bare window\n", runs);
    std::printf("%-13s %11s %9s %13s %9s\n", "", "first frame", "ratio", "peak memory", "ratio");
    for (const Program& p : programs) {
        const double ms = median(p.ms);
        const long kb = median(p.kb);
        std::printf("%-13s %8.1f ms %9.3f %9ld KiB %9.3f\n", p.name, ms, ms / bareMs, kb,
                    static_cast<double>(kb) / bareKb);
    }
    if (baseline) {
        const Program& now = programs.front();
        const Program& then = programs.back();
        std::printf("Ohmara against the baseline: first frame %.3f, peak memory %.3f\n",
                    median(now.ms) / median(then.ms),
                    static_cast<double>(median(now.kb)) / static_cast<double>(median(then.kb)));
    }
    return 0;
}
