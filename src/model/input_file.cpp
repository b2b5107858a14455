#include "model/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace faltrix {

int openRegularDescriptor(const std::string& path, int64_t& length) {
  // Non-blocking, so that opening a FIFO without a writer returns at once and can be refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  length = static_cast<int64_t>(status.st_size);
  return fd;
}

std::optional<InputFile> openRegularFile(const std::string& path) {
  int64_t length = 0;
  const int fd = openRegularDescriptor(path, length);
  if (fd < 0) return std::nullopt;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return std::nullopt;
  }
  return InputFile{File(file), length};
}

}  // namespace faltrix
