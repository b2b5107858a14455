// Work that must not hang its caller (a file manager waiting for a thumbnail): run in a child
// process that is killed when its time is up, so that nothing it does (a huge file, a scene that
// never ends) can keep the caller waiting, and the caller can still clean up after it.
#pragma once

#include <functional>
#include <optional>

namespace faltrix::cli {

// Runs `work` in a child process and waits at most `seconds` for it. Returns the child's exit
// status (`work`'s result), or nothing when it had to be killed, died, or could not be started.
std::optional<int> runWithTimeLimit(double seconds, const std::function<int()>& work);

}  // namespace faltrix::cli
