// Runs the real faltrix-cli binary and captures what it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace faltrix::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

struct CliLimits {
  std::optional<unsigned long> fileSize{};      // bytes a file may grow to (ulimit -f)
  std::optional<unsigned long> addressSpace{};  // bytes of address space (ulimit -v)
  unsigned seconds = 120;                       // a run that takes longer is killed (status -1)
};

// Runs faltrix-cli with `arguments` (each passed as one word), stdin closed, under `limits`.
CliRun runCli(const std::vector<std::string>& arguments, const CliLimits& limits = {});

}  // namespace faltrix::test
