/*
 * Gives benchmarks wall time by a steady clock, the processor time and resident memory of their
 * own process, and an X display. It needs a Linux system, since memory is read from /proc.
 * XDisplay changes the environment of the process, so it must be built before anything opens a
 * window and outlive whatever does.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace bench {

template <class Work>
double milliseconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The values must not be empty. Of an even count it gives the upper middle one: 3 for 1, 2, 3, 4.
inline double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

template <class Work>
double medianMilliseconds(int runs, Work work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(milliseconds(work));
  return median(times);
}

inline void printCores() {
  std::printf("cores: %d usable of %u\n", engine::WorkerPool::usableCpus(),
              std::thread::hardware_concurrency());
}

// User and system time of the whole process, all threads.
inline double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

inline double residentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// An X display for real windows: the one in $DISPLAY, or else an Xvfb of its own while this lives.
class XDisplay {
 public:
  explicit XDisplay(const char* screen = "2560x1920x24") {
    // An empty value counts as none. xvfb_ stays 0 here, which tells the destructor to leave the
    // display alone.
    if (const char* given = std::getenv("DISPLAY"); given && *given) return;
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                          screen, "-nolisten",  "tcp",      nullptr};
    if (posix_spawnp(&xvfb_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      throw std::runtime_error("cannot start Xvfb");
    // With this end still open here, the read below would wait for ever if Xvfb died without a
    // word.
    close(ready[1]);
    std::string number;
    // Blocks until Xvfb has written its display number and a line end, the sign that it takes
    // connections.
    for (char c; read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
    close(ready[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~XDisplay() {
    if (xvfb_ <= 0) return;
    kill(xvfb_, SIGTERM);
    // Reaps the child, so that it is gone before DISPLAY is.
    waitpid(xvfb_, nullptr, 0);
    unsetenv("DISPLAY");
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

 private:
  pid_t xvfb_ = 0;
};

}  // namespace bench
