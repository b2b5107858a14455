/*
 * Forks a child that reads stdin from /dev/null and writes stdout and stderr into two files of a
 * temporary directory. The child applies whichever limits are set, arms the alarm and execs the
 * CLI binary. The parent waits for the child and reads both files back into a CliRun. The status
 * is the exit code, or -1 when a signal such as the alarm ended the child.
 */
#include "cli/run_cli.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/stl_files.h"

namespace faltrix::test {

namespace {
std::string readWhole(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}
}  // namespace

CliRun runCli(const std::vector<std::string>& arguments, const CliLimits& limits) {
  TempDir dir;
  const std::string outPath = dir.file("out"), errPath = dir.file("err");
  CliRun run;
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "rb", stdin);
    freopen(outPath.c_str(), "wb", stdout);
    freopen(errPath.c_str(), "wb", stderr);
    for (const auto& [resource, bytes] :
         {std::pair{RLIMIT_FSIZE, limits.fileSize}, std::pair{RLIMIT_AS, limits.addressSpace}}) {
      // An unset optional leaves that limit as the child inherited it.
      if (!bytes) continue;
      const rlimit limit{*bytes, *bytes};
      setrlimit(resource, &limit);
    }
    alarm(limits.seconds);  // survives exec: a hanging program ends the test instead of blocking it
    std::vector<char*> argv{const_cast<char*>(FALTRIX_CLI_PATH)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(FALTRIX_CLI_PATH, argv.data());
    // Runs only when execv returns, so status 127 means the binary never started.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readWhole(outPath);
  run.err = readWhole(errPath);
  return run;
}

}  // namespace faltrix::test
