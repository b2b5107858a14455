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

// Runs faltrix-cli with `arguments` (each passed as one word), stdin closed, optionally under a
// file-size limit in bytes (ulimit -f). A run that hangs is killed after two minutes (status -1).
CliRun runCli(const std::vector<std::string>& arguments,
              std::optional<unsigned long> fileSizeLimit = std::nullopt);

}  // namespace faltrix::test
