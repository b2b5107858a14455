#include "cli/time_limit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace faltrix::cli {

// Forks and runs the work in the child, which exits with its result; the parent polls every 20 ms
// until the child ends or the deadline passes.
std::optional<int> runWithTimeLimit(double seconds, const std::function<int()>& work) {
  // Flushed before the fork so that buffered output copied into the child is not written by both
  // processes.
  std::fflush(nullptr);  // nothing buffered may be written twice
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const int status = work();
    std::fflush(nullptr);
    _exit(status);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child so that no zombie remains.
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal gives no result.
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace faltrix::cli
