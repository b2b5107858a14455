// Runs the real faltrix-cli binary and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace faltrix::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs faltrix-cli with `arguments` (each passed as one word), stdin closed.
CliRun runCli(const std::vector<std::string>& arguments);

}  // namespace faltrix::test
