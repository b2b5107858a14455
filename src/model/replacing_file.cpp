#include "model/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace faltrix {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
std::atomic<unsigned> temporaryCounter{0};

// The file a symbolic link points to, so that saving through a link writes the linked file.
std::string resolvedTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}
}  // namespace

ReplacingFile::ReplacingFile(const std::string& targetPath) : target_(resolvedTarget(targetPath)) {
  const std::filesystem::path target(target_);
  std::string hidden(1, '.');  // appended, not prefixed with +: GCC 12 warns falsely on that
  hidden += target.filename().string();
  const std::string stem = (target.parent_path() / hidden).string();
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = stem + ".tmp" + std::to_string(getpid()) + "-" +
                 std::to_string(temporaryCounter.fetch_add(1));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    fail(errno);
    return;
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() {
  discard();
}

void ReplacingFile::fail(int errorNumber) {
  if (error_.empty()) error_ = std::strerror(errorNumber);
}

void ReplacingFile::write(std::string_view bytes) {
  if (!ok()) return;
  while (!bytes.empty()) {
    const std::size_t room = kBufferSize - buffer_.size();
    const std::size_t part = std::min(room, bytes.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + part);
    bytes.remove_prefix(part);
    if (buffer_.size() == kBufferSize) flushBuffer();
    if (!ok()) return;
  }
}

void ReplacingFile::flushBuffer() {
  const char* data = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0 && ok()) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

void ReplacingFile::patch(std::uint64_t offset, std::string_view bytes) {
  if (!ok()) return;
  flushBuffer();
  while (!bytes.empty() && ok()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

bool ReplacingFile::commit() {
  if (!ok()) return false;
  flushBuffer();
  if (ok()) {
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) ::fchmod(fd_, existing.st_mode & 07777);
    if (::fsync(fd_) != 0) fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  if (ok() && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  if (!ok()) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace faltrix
